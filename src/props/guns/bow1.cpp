/*
 * Registers Bow1, whose aiming and firing are all inherited from WeaponAutoAtk.
 */
#include "props/guns/bow1.h"

#include "engine/core/game_object.h"

namespace Wreckfall::Environment::Obstacles {

WF_REGISTER_COMPONENT(Bow1);

}  // namespace Wreckfall::Environment::Obstacles
