/*
 * Hands out the root object for everything a run creates, plus a pool holder beneath it, making
 * either on demand. Weak references remember both between calls, and a process reset drops them.
 * Asking for the pool can therefore create the lab too, while the plain lookup creates nothing.
 */
#include "run/dismount_lab.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace Wreckfall::Game {
namespace {

struct LabState {
  engine::Weak<engine::GameObject> lab;
  engine::Weak<engine::GameObject> pool;
};

LabState& State() {
  static LabState s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = LabState{}; }), true);
  (void)registered;
  return s;
}

// A destroy request counts as gone: objects made after ClearDismountLab in the same frame must not land
// in the dying lab.
engine::GameObject* Live(const engine::Weak<engine::GameObject>& w) {
  engine::GameObject* g = w.get();
  return g && !g->destroyRequested() ? g : nullptr;
}

engine::GameObject* MakeRoot(const char* name, engine::Transform* parent) {
  engine::GameObject* g = engine::GameObject::Create(name, parent);
  // An identity local pose keeps the lab at the world origin and the pool aligned with the lab.
  g->transform().SetLocalPosition({0, 0, 0});
  g->transform().SetLocalScale({1, 1, 1});
  g->transform().SetLocalRotation(0);
  return g;
}

}  // namespace

engine::Transform* DismountLab::GetDismountLab() {
  LabState& s = State();
  engine::GameObject* g = Live(s.lab);
  if (!g) {
    g = MakeRoot("DismountLab", nullptr);
    s.lab = g;
  }
  return &g->transform();
}

engine::Transform* DismountLab::GetPoolLab() {
  LabState& s = State();
  engine::GameObject* g = Live(s.pool);
  if (!g) {
    g = MakeRoot("DismountPool", GetDismountLab());
    s.pool = g;
  }
  return &g->transform();
}

void DismountLab::ClearDismountLab() {
  LabState& s = State();
  if (engine::GameObject* g = Live(s.lab)) engine::Destroy(g);
  s.lab.reset();
  // The pool is forgotten along with its parent, so the next request builds one under the new lab
  // without depending on the child's own destroy flag.
  s.pool.reset();
}

engine::Transform* DismountLab::dismountLab() {
  engine::GameObject* g = Live(State().lab);
  return g ? &g->transform() : nullptr;
}

}  // namespace Wreckfall::Game
