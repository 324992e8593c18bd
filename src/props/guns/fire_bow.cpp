/*
 * Registers FireBow, which otherwise runs on Bow's shooting and renocking.
 */
#include "props/guns/fire_bow.h"

#include "engine/core/game_object.h"

namespace Wreckfall::Environment::Obstacles {

WF_REGISTER_COMPONENT(FireBow);

}  // namespace Wreckfall::Environment::Obstacles
