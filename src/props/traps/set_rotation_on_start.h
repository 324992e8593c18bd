// Stands upright on its first frame, whatever its parent's turn.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::Environment::Obstacles {

class SetRotationOnStart : public engine::Component {
 public:
  WF_COMPONENT_NAME(SetRotationOnStart)
  void Start() override;
};

}  // namespace Wreckfall::Environment::Obstacles
