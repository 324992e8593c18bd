// Size queries: a mesh's own bounds, a renderer's world bounds, a sprite's size in world units and pixels.
// An absent argument gives the zero vector.
#pragma once
#include "engine/core/math.h"

namespace engine {
class MeshRenderer;
class Renderer;
class Sprite;
}  // namespace engine

namespace Vorlo::BoundSizeExtension {

engine::Vec2 GetSharedMeshOriginalBoundSize(const engine::MeshRenderer* meshRenderer);
engine::Vec2 GetRenderedWorldBoundSize(const engine::Renderer* renderer);
engine::Vec2 GetSpriteSizeInWorldUnit(const engine::Sprite* sprite);
engine::Vec2 GetSpriteSizeInPixel(const engine::Sprite* sprite);

}  // namespace Vorlo::BoundSizeExtension
