/*
 * Passes the prop's kind to the archive as "propT" and registers the component.
 */
#include "props/prop_in_map.h"

#include "engine/core/game_object.h"

#include "engine/core/archive.h"

namespace Wreckfall {

void PropInMap::Serialize(engine::Archive& a) { a.Field("propT", propT); }

WF_REGISTER_COMPONENT(PropInMap);

}  // namespace Wreckfall
