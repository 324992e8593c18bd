// Draws a sprite at its object's transform, tinted by color, optionally mirrored about the pivot.
// Template fields: "sprite" (resource path), "color", "sortingOrder", "flipX", "flipY".
#pragma once
#include <string>

#include "engine/core/templates.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  WF_COMPONENT_NAME(SpriteRenderer)
  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  // The sprite's size in its own units (before the transform's scale); zero without a sprite.
  Vec2 size() const;
  Bounds bounds() const override;
  void Draw(DrawContext& context) override;
  void Serialize(Archive& archive) override;
};

}  // namespace engine
