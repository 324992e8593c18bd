// Where a prop template is meant to stand (floor, ceiling, wall). Data on templates only.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::Environment::Obstacles {

class PropSlot : public engine::Component {
 public:
  WF_COMPONENT_NAME(PropSlot)
  enum class SlotType { ground = 0, overHead = 1, wall = 2, verticalWall = 3 };
  SlotType slotType = SlotType::ground;

  void Serialize(engine::Archive& archive) override;
};

}  // namespace Wreckfall::Environment::Obstacles
