// Plays its object's audio source each time the object is shown (a blast, a hit, a launch flame), only
// while the player has sounds on.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::Environment::Obstacles {

class PlaySoundOnShow : public engine::Component {
 public:
  WF_COMPONENT_NAME(PlaySoundOnShow)
  void OnEnable() override;
};

}  // namespace Wreckfall::Environment::Obstacles
