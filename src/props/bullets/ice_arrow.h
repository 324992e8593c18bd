// The frost bow's arrow: freezes the figure's joints for 3 s and tints the limb around its tip
// ("hitPlayerPos") in "hitColor".
#pragma once
#include "engine/core/math.h"
#include "props/bullets/arrow.h"

namespace Wreckfall::Environment::Obstacles {

class IceArrow : public Arrow {
 public:
  WF_COMPONENT_NAME(IceArrow)
  static constexpr float dameScoreArrow = 11;

  engine::Color hitColor = engine::Color(0.55f, 0.8f, 1.0f, 1.0f);
  void Serialize(engine::Archive& archive) override;

 protected:
  void InitComponent() override;
  void OnStuckIn(Character::BodyModule::BodyPart& part, engine::Collider2D& collider) override;

 private:
  engine::Transform* hitPlayerPos = nullptr;
};

}  // namespace Wreckfall::Environment::Obstacles
