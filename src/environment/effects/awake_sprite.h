// Turns on the sprite renderer of its object when created (templates keep the renderer off until then).
// The two names are the same component; content uses both.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::Environment {

class ActiceAwakeSprite : public engine::Component {
 public:
  WF_COMPONENT_NAME(ActiceAwakeSprite)
  void Awake() override;
};

class AwakeActiveSprite : public engine::Component {
 public:
  WF_COMPONENT_NAME(AwakeActiveSprite)
  void Awake() override;
};

}  // namespace Wreckfall::Environment
