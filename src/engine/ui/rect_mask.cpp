/*
 * Registers the mask component, whose class adds no behaviour of its own.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/game_object.h"

namespace engine {

WF_REGISTER_COMPONENT(RectMask2D);

}  // namespace engine
