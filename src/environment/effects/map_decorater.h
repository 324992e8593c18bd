// A faint field of background sprites behind a map: on its first frame it scatters copies of `texture`
// over the square from -100 to 100, behind everything else.
//
// Template fields: "texture" (sprite resource path).
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "engine/render/sprite.h"

namespace Wreckfall::Environment {

class MapDecorater : public engine::Component {
 public:
  WF_COMPONENT_NAME(MapDecorater)
  static constexpr float kExtent = 100;
  static constexpr float kChance = 0.7f;
  static constexpr int kSortingOrder = -100;

  engine::SpritePtr texture;

  void Start() override;
  void Serialize(engine::Archive& archive) override;
};

// Writes "Elemen generator: " and the game time to the platform log on its first frame.
class ElementGenerator : public engine::Component {
 public:
  WF_COMPONENT_NAME(ElementGenerator)
  void Start() override;
};

}  // namespace Wreckfall::Environment
