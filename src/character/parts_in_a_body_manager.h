// The owner of one figure's parts: reaches all of them at once (status effects build on it).
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::Character::BodyModule {

class BodyPart;

class PartsInABodyManager : public engine::Component {
 public:
  WF_COMPONENT_NAME(PartsInABodyManager)
  static constexpr float maxTimeFreeze = 3.5f;

  std::vector<BodyPart*> childrenBodyPart;
  float lastTimeHitByLaser = 0;
  float remainTimeFreeze = 0;

  // Gathers every part below (own object first, depth first) and makes itself their manager.
  void Awake() override;
};

}  // namespace Wreckfall::Character::BodyModule
