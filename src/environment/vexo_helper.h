// The helper that lives across scenes: which map of the catalogue is being played, and whether the first
// touch is over a screen control.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace Wreckfall::Environment {

class VexoHelper : public engine::Component {
 public:
  WF_COMPONENT_NAME(VexoHelper)
  // Which placeable a prop template is; data on templates only.
  enum class propType { fist = 0, tnt = 1, bow = 2, tripletnt = 3, saw = 4, fire = 5, ak47m = 6, pistolGun = 7, Cannon = 8 };

  static VexoHelper* instance();
  // Whether touch 0 (by its finger id) is over a screen control; false with no touch down.
  static bool isClickOverUI();
  // A copy of a sprite's pixels in a texture of its own (defined with the sprite painting).
  static engine::TexturePtr ConvertSpriteToTexture(const engine::SpritePtr& sprite);

  // Index of the map being played within the maps catalogue, from 0.
  int mapPlaying = 0;

  void Awake() override;
  void Serialize(engine::Archive& archive) override;
};

}  // namespace Wreckfall::Environment
