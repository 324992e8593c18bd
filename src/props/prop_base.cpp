/*
 * Holds the props' shared on/off switch and activation handlers in one process-wide state, which a
 * process reset restores to its defaults. ActiveProp turns the switch on before calling the
 * handlers, so they already see isActive() as true.
 */
#include "props/prop_base.h"

#include "engine/core/game_object.h"

#include <vector>

#include "engine/core/engine.h"

namespace Wreckfall::Environment::Obstacles {
namespace {
struct PropState {
  bool active = false;
  struct Entry { int id; PropBase::Handler fn; };
  std::vector<Entry> handlers;
  int nextId = 0;
};
PropState& State() {
  static PropState s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = PropState{}; }), true);
  (void)registered;
  return s;
}
}  // namespace

bool PropBase::isActive() { return State().active; }

int PropBase::AddActionTo_OnActivePropEvent(Handler handler) {
  PropState& s = State();
  // Ids start at 1 and keep counting after StopProps, so an old id cannot match a newer handler
  // until a process reset.
  s.handlers.push_back({++s.nextId, std::move(handler)});
  return s.nextId;
}

void PropBase::DeleteActionTo_OnActivePropEvent(int handlerId) {
  auto& h = State().handlers;
  for (auto it = h.rbegin(); it != h.rend(); ++it)
    if (it->id == handlerId) {
      // A reverse iterator's base() points one element further on, hence the step before
      // converting.
      h.erase(std::next(it).base());
      return;
    }
}

void PropBase::RemoveAllActionToOnActivePropEvent() { State().handlers.clear(); }

void PropBase::ActiveProp() {
  PropState& s = State();
  s.active = true;
  // Handlers added while they run wait for the next activation.
  std::vector<PropState::Entry> now = s.handlers;
  // Walking the copy means a handler deleted by an earlier one still runs in this pass. Calling an
  // empty function would throw.
  for (auto& e : now)
    if (e.fn) e.fn();
}

void PropBase::StopProps() {
  PropState& s = State();
  s.active = false;
  s.handlers.clear();
}

int PropBase::handlerCount() { return static_cast<int>(State().handlers.size()); }

}  // namespace Wreckfall::Environment::Obstacles
