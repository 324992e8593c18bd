/*
 * Passes the slot type to the archive as an enumeration and registers the component.
 */
#include "props/prop_slot.h"

#include "engine/core/game_object.h"

#include "engine/core/archive.h"

namespace Wreckfall::Environment::Obstacles {

void PropSlot::Serialize(engine::Archive& a) { a.Enum("slotType", slotType); }

WF_REGISTER_COMPONENT(PropSlot);

}  // namespace Wreckfall::Environment::Obstacles
