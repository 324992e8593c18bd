// A picture the player can scratch away: wherever the primary pointer is pressed, a ragged disc of its own
// picture is erased. At creation it copies its renderer's sprite into a texture of its own (100 pixels per
// unit), so the stored picture and other users of it stay whole.
//
// Template fields: "radius" (erase radius in pixels).
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/render/sprite.h"
#include "environment/painting/quarn_sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace Wreckfall::Environment {

class Backkk : public engine::Component {
 public:
  WF_COMPONENT_NAME(Backkk)

  int radius = 8;
  engine::SpritePtr mSprite;
  engine::SpritePtr spriteOrigin;
  engine::TexturePtr textureSprite;
  QuarnSprite::Pixel pivotMatrixTexture;
  int texWidth = 0, texHeight = 0;

  // Paints the disc around a world point: the core is cleared; with hardness below 1 the ring is blended
  // toward _colorEffect, otherwise half its pixels are cleared. Nearly transparent pixels are left alone.
  void ApplyEffectToTexture(engine::Vec2 _posTrigger, engine::Color _colorEffect, int radiusEffect, float hardness);

  void Awake() override;
  void Update() override;
  void Serialize(engine::Archive& archive) override;
};

}  // namespace Wreckfall::Environment
