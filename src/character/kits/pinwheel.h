// A propeller on the back: fired, it lifts its part with a steady 2000 for 2 s of game time while the
// blade flickers (slowly while the player asks for fewer flashes), then shrinks away.
// Template child: "Blade" (sprite).
#pragma once
#include "character/kits/kit.h"

namespace engine {
class SpriteRenderer;
}

namespace Wreckfall::Character {

class Pinwheel : public Kit {
 public:
  WF_COMPONENT_NAME(Pinwheel)
  static constexpr float f = 2000;
  static constexpr float kSpinSeconds = 2;
  float spinningTime = 0;
  float bladeClock = 0;  // since the blade last flipped
  engine::Transform* blade = nullptr;
  engine::Weak<engine::SpriteRenderer> bladeSR;
  void Awake() override;
  void UseKit() override;
  void FixedUpdate() override;
};

}  // namespace Wreckfall::Character
