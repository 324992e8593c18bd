// A buzz saw: it only makes its noise; the blade's spin comes from its template (a RotatingObstacle).
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::Environment::Obstacles {

class Saw : public engine::Component {
 public:
  WF_COMPONENT_NAME(Saw)
  void Start() override;
};

}  // namespace Wreckfall::Environment::Obstacles
