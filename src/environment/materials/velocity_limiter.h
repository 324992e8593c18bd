// Caps the speed of its object's rigid body once per rendered frame, keeping the direction. A limit of 0
// or less, or no rigid body, leaves the body alone.
#pragma once
#include <limits>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "framework/scheduler/schedule_types.h"

namespace engine {
class Rigidbody2D;
}

namespace Wreckfall::Environment {

class VelocityLimiter : public engine::Component {
 public:
  WF_COMPONENT_NAME(VelocityLimiter)
  float maxVelocity = std::numeric_limits<float>::max();
  engine::Weak<engine::Rigidbody2D> rigidbody2D;

  void Start() override;
  void OnDestroy() override;
  void Serialize(engine::Archive& archive) override;

 private:
  Vorlo::RoutineRef limiting_;
};

}  // namespace Wreckfall::Environment
