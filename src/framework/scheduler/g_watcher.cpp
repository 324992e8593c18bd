/*
 * Gives code without a component a place to run routines: static calls find or create the one
 * GWatcher and pass it to ScheduledRoutines as the host. The same object keeps a map of carried
 * objects by key. Both the instance and the carried objects are held through weak references, so
 * every lookup must check that the target is still live.
 */
#include "framework/scheduler/g_watcher.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "framework/ads_vardo.h"
#include "framework/scheduler/scheduled_routines.h"
#include "framework/utilities/supporter.h"

namespace Vorlo {
namespace {

engine::Weak<GWatcher>& Instance() {
  static engine::Weak<GWatcher> instance;
  return instance;
}
// A process-state reset forgets the watcher, so the next scheduling call makes a new one.
[[maybe_unused]] const bool kResetRegistered =
    (engine::ProcessState::RegisterReset([] { Instance().reset(); }), true);

// Destroyed, or on its way out at the end of this frame.
bool IsLive(const engine::GameObject* g) { return g && !g->destroyRequested(); }

// A watcher already marked for destruction counts as gone, which lets CheckInstance replace it
// within the same frame.
bool IsLive(const GWatcher* w) { return w && !w->destroyRequested() && IsLive(w->gameObject()); }

void Survive(engine::GameObject* g) {
  // Only root objects can survive a scene change.
  if (g->transform().parent()) g->transform().SetParent(nullptr);
  engine::SceneManager::DontDestroyOnLoad(g);
}

// The entry is only a weak reference; what keeps the object through a scene change is Survive.
void Carry(engine::Weak<engine::GameObject>& entry, engine::Transform* t) {
  entry = t->gameObject();
  Survive(t->gameObject());
}

}  // namespace

GWatcher* GWatcher::instance() {
  GWatcher* w = Instance().get();
  return IsLive(w) ? w : nullptr;
}

// The first live watcher wins. A later one, for example from a newly loaded scene, destroys its
// whole game object, not just the component, and leaves the registered instance alone.
void GWatcher::Awake() {
  GWatcher* current = instance();
  if (current && current != this) {
    engine::Destroy(gameObject());
  } else {
    Instance() = this;
    Survive(gameObject());
  }
  AdsVardo::WakeUp();
}

// Adding the component normally runs Awake, which registers the watcher before AddComponent
// returns. Callers still test the result for null.
GWatcher* GWatcher::CheckInstance() {
  if (!instance()) {
    engine::GameObject* g = engine::GameObject::Create("GWatcher");
    GWatcher* w = g->AddComponent<GWatcher>();
    // Awake registers it; an inactive hierarchy would not have woken it, so register here as well.
    if (!instance()) {
      Instance() = w;
      Survive(g);
    }
  }
  AdsVardo::WakeUp();
  return instance();
}

// When t is not null, a false result means its object has been handed to Destroy, so the caller
// must stop using it. Example: A offered under "music" is carried (true); B offered while A lives
// is destroyed (false); A offered again stays (true).
bool GWatcher::CarryOrDestroyMe(std::string_view key, engine::Transform* t) {
  GWatcher* w = CheckInstance();
  if (!w) {
    if (t) engine::Destroy(t->gameObject());
    return false;
  }
  if (!t) return false;
  // An existing entry is left as it is; a new key gets an empty reference, which IsLive treats as
  // a free place.
  auto it = w->myChildren.try_emplace(std::string(key)).first;
  engine::GameObject* carried = it->second.get();
  if (IsLive(carried)) {
    if (carried == t->gameObject()) return true;
    engine::Destroy(t->gameObject());
    return false;
  }
  Carry(it->second, t);
  return true;
}

// A null t returns before the map is touched, so whatever was carried under the key stays there.
bool GWatcher::CarryMeAndDestroyOthers(std::string_view key, engine::Transform* t) {
  GWatcher* w = CheckInstance();
  if (!w || !t) return false;
  auto it = w->myChildren.try_emplace(std::string(key)).first;
  engine::GameObject* carried = it->second.get();
  // The old object must be destroyed before Carry overwrites the entry, the map's only reference
  // to it.
  if (IsLive(carried) && carried != t->gameObject()) engine::Destroy(carried);
  Carry(it->second, t);
  return true;
}

engine::Transform* GWatcher::GetCarriedTransform(std::string_view key) {
  GWatcher* w = CheckInstance();
  if (!w || Supporter::IsStrNull(key)) return nullptr;
  // The map's transparent comparator lets the string_view be looked up without building a string.
  auto it = w->myChildren.find(key);
  if (it == w->myChildren.end()) return nullptr;
  engine::GameObject* g = it->second.get();
  return IsLive(g) ? &g->transform() : nullptr;
}

engine::GameObject* GWatcher::GetCarriedGameObject(std::string_view key) {
  engine::Transform* t = GetCarriedTransform(key);
  return t ? t->gameObject() : nullptr;
}

RoutineRef GWatcher::StartAlwaysAliveCoroutine(engine::Routine routine) {
  GWatcher* w = CheckInstance();
  return w ? ScheduledRoutines::Start(*w, std::move(routine)) : std::nullopt;
}

// An empty handle, as returned by a refused request, is ignored.
void GWatcher::StopAlwaysAliveCoroutine(RoutineRef handle) {
  if (GWatcher* w = CheckInstance()) ScheduledRoutines::Stop(*w, std::move(handle));
}

void GWatcher::StopAllAlwaysAliveCoroutines() {
  if (GWatcher* w = CheckInstance()) w->StopAllRoutines();
}

RoutineRef GWatcher::Schedule(Action action, float waitTime, bool useUnscaledTime) {
  GWatcher* w = CheckInstance();
  return w ? ScheduledRoutines::Schedule(*w, std::move(action), waitTime, useUnscaledTime) : std::nullopt;
}

// An empty result means that nothing was scheduled, so there is nothing to stop later.
RoutineRef GWatcher::ScheduleFrames(Action action, int waitFrames) {
  GWatcher* w = CheckInstance();
  return w ? ScheduledRoutines::ScheduleFrames(*w, std::move(action), waitFrames) : std::nullopt;
}

RoutineRef GWatcher::ScheduleNextFrame(Action action) { return ScheduleFrames(std::move(action), 1); }

RoutineRef GWatcher::ScheduleEndOfFrame(Action action) {
  GWatcher* w = CheckInstance();
  return w ? ScheduledRoutines::ScheduleEndOfFrame(*w, std::move(action)) : std::nullopt;
}

RoutineRef GWatcher::RunMeEveryNFrames(Action action, int frameInterval, bool runNow) {
  GWatcher* w = CheckInstance();
  return w ? ScheduledRoutines::RunMeEveryNFrames(*w, std::move(action), frameInterval, runNow) : std::nullopt;
}

RoutineRef GWatcher::RunMeEveryNSeconds(Action action, float secondsInterval, bool runNow, bool useUnscaledTime) {
  GWatcher* w = CheckInstance();
  return w ? ScheduledRoutines::RunMeEveryNSeconds(*w, std::move(action), secondsInterval, runNow, useUnscaledTime)
           : std::nullopt;
}

WF_REGISTER_COMPONENT(GWatcher);

}  // namespace Vorlo
