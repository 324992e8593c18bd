// A pendulum: the child "axis" starts at -angle and, when it has a rigid body, swings to +angle and back
// (0.65 s each way). Without a rigid body it only tilts.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::Environment::Obstacles {

class SwingingObstacle : public engine::Component {
 public:
  WF_COMPONENT_NAME(SwingingObstacle)
  static constexpr float kSwingDuration = 0.65f;
  float angle = 60;

  void Start() override;
  void Serialize(engine::Archive& archive) override;
};

}  // namespace Wreckfall::Environment::Obstacles
