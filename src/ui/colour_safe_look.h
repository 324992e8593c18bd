// A HUD widget's colour-blind-safe look: while the colourSafe switch is on, its Image shows "sprite"
// and/or its Image or Text takes "color"; with the switch off it is back to the look its template gave it.
// Follows the switch at once.
//
// Template fields: "sprite" (resource path, optional), "color" (optional).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"

namespace engine {
class Graphic;
class Sprite;
}  // namespace engine

namespace Wreckfall::UI {

class ColourSafeLook : public engine::Component {
 public:
  WF_COMPONENT_NAME(ColourSafeLook)
  std::string safeSprite;
  engine::Color safeColor{0, 0, 0, -1};  // alpha below 0: the colour stays

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;
  void Serialize(engine::Archive& a) override;

 private:
  void Apply();
  engine::Graphic* graphic_ = nullptr;
  std::shared_ptr<engine::Sprite> normalSprite_, loadedSprite_;
  engine::Color normalColor_;
  uint32_t shown_ = 0;
  bool safeShown_ = false;
};

}  // namespace Wreckfall::UI
