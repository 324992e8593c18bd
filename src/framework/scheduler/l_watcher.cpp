/*
 * Runs the same scheduled routines as GWatcher, but on an object that is never marked to survive a
 * scene change. Static calls go through CheckInstance, which reuses the live watcher or builds a
 * new one, and then hand it to ScheduledRoutines as host. Since the routines belong to that host,
 * they end with it.
 */
#include "framework/scheduler/l_watcher.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/ads_vardo.h"
#include "framework/scheduler/scheduled_routines.h"

namespace Vorlo {
namespace {

// Weak, so that the scene alone decides how long the watcher lives; a reference to a destroyed one
// must not keep it in use.
engine::Weak<LWatcher>& Instance() {
  static engine::Weak<LWatcher> instance;
  return instance;
}
[[maybe_unused]] const bool kResetRegistered =
    (engine::ProcessState::RegisterReset([] { Instance().reset(); }), true);

// Both the component and its object must be free of a destroy request, or new routines would start
// on a host about to vanish.
bool IsLive(const LWatcher* w) {
  return w && !w->destroyRequested() && w->gameObject() && !w->gameObject()->destroyRequested();
}

}  // namespace

LWatcher* LWatcher::instance() {
  LWatcher* w = Instance().get();
  return IsLive(w) ? w : nullptr;
}

// A duplicate in the scene removes its own object and the registered watcher stays. Unlike
// GWatcher, nothing here moves the object out of its scene.
void LWatcher::Awake() {
  LWatcher* current = instance();
  if (current && current != this) engine::Destroy(gameObject());
  else Instance() = this;
  AdsVardo::WakeUp();
}

LWatcher* LWatcher::CheckInstance() {
  if (!instance()) {
    engine::GameObject* g = engine::GameObject::Create("LWatcher");
    LWatcher* w = g->AddComponent<LWatcher>();
    // Awake has usually registered the new watcher by now; this covers the case where it did not
    // run.
    if (!instance()) Instance() = w;
  }
  AdsVardo::WakeUp();
  return instance();
}

RoutineRef LWatcher::StartLocalCoroutine(engine::Routine routine) {
  LWatcher* w = CheckInstance();
  return w ? ScheduledRoutines::Start(*w, std::move(routine)) : std::nullopt;
}

void LWatcher::StopLocalCoroutine(RoutineRef handle) {
  if (LWatcher* w = CheckInstance()) ScheduledRoutines::Stop(*w, std::move(handle));
}

// This ends the scheduled actions too, as they are routines on the same component.
void LWatcher::StopAllLocalCoroutines() {
  if (LWatcher* w = CheckInstance()) w->StopAllRoutines();
}

RoutineRef LWatcher::Schedule(Action action, float waitTime, bool useUnscaledTime) {
  LWatcher* w = CheckInstance();
  return w ? ScheduledRoutines::Schedule(*w, std::move(action), waitTime, useUnscaledTime) : std::nullopt;
}

RoutineRef LWatcher::ScheduleFrames(Action action, int waitFrames) {
  LWatcher* w = CheckInstance();
  return w ? ScheduledRoutines::ScheduleFrames(*w, std::move(action), waitFrames) : std::nullopt;
}

RoutineRef LWatcher::ScheduleNextFrame(Action action) { return ScheduleFrames(std::move(action), 1); }

RoutineRef LWatcher::ScheduleEndOfFrame(Action action) {
  LWatcher* w = CheckInstance();
  return w ? ScheduledRoutines::ScheduleEndOfFrame(*w, std::move(action)) : std::nullopt;
}

RoutineRef LWatcher::RunMeEveryNFrames(Action action, int frameInterval, bool runNow) {
  LWatcher* w = CheckInstance();
  return w ? ScheduledRoutines::RunMeEveryNFrames(*w, std::move(action), frameInterval, runNow) : std::nullopt;
}

RoutineRef LWatcher::RunMeEveryNSeconds(Action action, float secondsInterval, bool runNow, bool useUnscaledTime) {
  LWatcher* w = CheckInstance();
  return w ? ScheduledRoutines::RunMeEveryNSeconds(*w, std::move(action), secondsInterval, runNow, useUnscaledTime)
           : std::nullopt;
}

WF_REGISTER_COMPONENT(LWatcher);

}  // namespace Vorlo
