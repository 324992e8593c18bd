// The fire bow's arrow: sets the limb it sticks in burning for 3 s; its flame ("fireTrail") goes out in
// the limb, and mostly goes out when it glances off.
#pragma once
#include "props/bullets/arrow.h"

namespace Wreckfall::Environment::Obstacles {

class FireArrow : public Arrow {
 public:
  WF_COMPONENT_NAME(FireArrow)
  static constexpr float dameScoreArrow = 15;

  void OnEnable() override;

 protected:
  void InitComponent() override;
  float ArrowDame() const override { return dameScoreArrow; }
  void OnStuckIn(Character::BodyModule::BodyPart& part, engine::Collider2D& collider) override;
  void OnGlancedOff() override;

 private:
  engine::GameObject* fireTrail = nullptr;
};

}  // namespace Wreckfall::Environment::Obstacles
