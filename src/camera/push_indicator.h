// The push arrow: marks the part of the vehicle the push will act on, hidden once the run is under way.
#pragma once
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "framework/utilities/u_behavior.h"

namespace engine {
class Transform;
}

namespace Wreckfall::Cinematography {

class PushIndicator : public Vorlo::UBehavior<PushIndicator> {
 public:
  WF_COMPONENT_NAME(PushIndicator)
  // On the next frame: at the left edge of t's sprite (hidden without one, or once the run is on).
  void PointTo(engine::Transform* t);
  void SetArrowTo(engine::Vec2 pos);
  void DisableArrow();
  bool arrowShown() const;
};

}  // namespace Wreckfall::Cinematography
