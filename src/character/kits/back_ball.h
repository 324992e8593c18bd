// A rubber ball strapped to the back: it rides along and is never fired.
#pragma once
#include "character/kits/kit.h"

namespace Wreckfall::Character {

class BackBall : public Kit {
 public:
  WF_COMPONENT_NAME(BackBall)
  bool IsKitUsable() override { return false; }
  void UseKit() override {}
};

}  // namespace Wreckfall::Character
