/*
 * Sets the object's rotation to zero once, in Start; later turns are left alone.
 */
#include "props/traps/set_rotation_on_start.h"

#include "engine/core/game_object.h"

namespace Wreckfall::Environment::Obstacles {

void SetRotationOnStart::Start() { transform().SetRotation(0); }

WF_REGISTER_COMPONENT(SetRotationOnStart);

}  // namespace Wreckfall::Environment::Obstacles
