/*
 * Keeps one live manager reachable through a shared weak reference and clears its child objects on
 * request. The first to awake claims the reference; while it lives, a later one destroys its own
 * object instead.
 */
#include "run/props_in_map_manager.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "replay/replay_recorder.h"

namespace Wreckfall::Game {
namespace {
engine::Weak<PropsInMapManager>& Instance() {
  static engine::Weak<PropsInMapManager> w;
  static const bool registered = (engine::ProcessState::RegisterReset([] { w.reset(); }), true);
  (void)registered;
  return w;
}
}  // namespace

PropsInMapManager* PropsInMapManager::instance() { return Instance().get(); }

void PropsInMapManager::Awake() {
  if (Instance()) {
    engine::Destroy(gameObject());
    return;
  }
  Instance() = this;
}

void PropsInMapManager::ClearPropInMap() {
  Replay::Recorder::PropsCleared();
  // Works on its own list of the children, so destroying them cannot disturb the loop.
  std::vector<engine::Transform*> children = transform().children();
  for (engine::Transform* c : children) engine::Destroy(c->gameObject());
}

WF_REGISTER_COMPONENT(PropsInMapManager);

}  // namespace Wreckfall::Game
