/*
 * Empties all six pointer and drag signals in one call and registers the component.
 */
#include "engine/ui/event_trigger.h"

#include "engine/core/game_object.h"

namespace engine {


void EventTrigger::RemoveAllListeners() {
  for (auto* s : {&pointerDown, &pointerUp, &pointerClick, &beginDrag, &drag, &endDrag}) s->Clear();
}

WF_REGISTER_COMPONENT(EventTrigger);

}  // namespace engine
