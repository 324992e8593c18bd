// A bow that is the base gun and nothing more: ten shots, no bullet kind of its own, no sound.
#pragma once
#include "props/guns/weapon_auto_atk.h"

namespace Wreckfall::Environment::Obstacles {

class Bow1 : public WeaponAutoAtk {
 public:
  WF_COMPONENT_NAME(Bow1)
};

}  // namespace Wreckfall::Environment::Obstacles
