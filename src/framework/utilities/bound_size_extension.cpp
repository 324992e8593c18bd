/*
 * Each query stands alone: it tests its pointer, then takes the size of the bounds that the object
 * itself reports.
 */
#include "framework/utilities/bound_size_extension.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace Vorlo::BoundSizeExtension {

// A renderer that has no mesh assigned counts as absent too.
engine::Vec2 GetSharedMeshOriginalBoundSize(const engine::MeshRenderer* meshRenderer) {
  if (!meshRenderer || !meshRenderer->mesh) return {};
  return meshRenderer->mesh->bounds().size();
}

engine::Vec2 GetRenderedWorldBoundSize(const engine::Renderer* renderer) {
  return renderer ? renderer->bounds().size() : engine::Vec2{};
}

engine::Vec2 GetSpriteSizeInWorldUnit(const engine::Sprite* sprite) {
  return sprite ? sprite->bounds().size() : engine::Vec2{};
}

// Bounds are in world units, so 2 units at 100 pixels per unit give 200.
engine::Vec2 GetSpriteSizeInPixel(const engine::Sprite* sprite) {
  return sprite ? sprite->bounds().size() * sprite->pixelsPerUnit() : engine::Vec2{};
}

}  // namespace Vorlo::BoundSizeExtension
