/*
 * Registers IceBow, which otherwise runs on Bow's shooting and renocking.
 */
#include "props/guns/ice_bow.h"

#include "engine/core/game_object.h"

namespace Wreckfall::Environment::Obstacles {

WF_REGISTER_COMPONENT(IceBow);

}  // namespace Wreckfall::Environment::Obstacles
