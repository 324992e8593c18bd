#include "framework/ui/layout_refresh.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"
#include "framework/scheduler/l_watcher.h"
#include "framework/ui/safe_area_setter.h"

namespace Vorlo::LayoutRefresh {
namespace {

struct Entry {
  engine::Weak<engine::GameObject> owner;
  int depth;
  Kind kind;
  std::function<void()> apply;
};

struct Shape {
  int w = 0, h = 0;
  engine::Rect safe;
  bool operator==(const Shape& o) const {
    return w == o.w && h == o.h && safe.x == o.safe.x && safe.y == o.safe.y && safe.width == o.safe.width &&
           safe.height == o.safe.height;
  }
};

struct State {
  std::vector<Entry> entries;
  engine::Weak<LWatcher> watcher;  // the scene whose entries these are
  Shape shape;
};
State& S() {
  static State s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = State{}; }), true);
  (void)registered;
  return s;
}

Shape Now() { return {engine::Screen::width(), engine::Screen::height(), SafeAreaSetter::SafeArea()}; }

int Depth(const engine::Transform& t) {
  int d = 0;
  for (const engine::Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

void Poll() {
  Shape now = Now();
  if (now == S().shape) return;
  S().shape = now;
  RunAll();
}

// Polled as every frame begins, after the window's events: a frame routine would stall whenever the game
// clock is put back (a replay rewinds it) and never runs in the view frames of a paused replay.
class ShapePoll final : public engine::System {
 public:
  void OnFrameBegin() override {
    if (S().watcher) Poll();
  }
};
ShapePoll g_poll;

// A new scene (its own watcher) starts a fresh list.
void EnsureWatching() {
  State& s = S();
  LWatcher* current = LWatcher::CheckInstance();
  if (current && s.watcher.get() == current) return;
  s.entries.clear();
  s.shape = Now();
  engine::Engine::Get().AddSystem(&g_poll);
  s.watcher = current;
}

}  // namespace

void Add(engine::Transform& owner, Kind kind, std::function<void()> apply) {
  EnsureWatching();
  S().entries.push_back({owner.gameObject(), Depth(owner), kind, std::move(apply)});
}

void RunAll() {
  State& s = S();
  std::erase_if(s.entries, [](const Entry& e) { return !e.owner; });
  std::vector<Entry> order = s.entries;
  std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.kind < b.kind;
  });
  int lastDepth = -1;
  for (const Entry& e : order) {
    if (!e.owner) continue;
    // Each ring of the hierarchy reads the sizes the ring outside it has just been given.
    if (e.depth != lastDepth) engine::UI::UpdateLayout();
    lastDepth = e.depth;
    e.apply();
  }
  engine::UI::UpdateLayout();
}

int Count() {
  std::erase_if(S().entries, [](const Entry& e) { return !e.owner; });
  return static_cast<int>(S().entries.size());
}

}  // namespace Vorlo::LayoutRefresh
