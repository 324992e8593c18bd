// The always-alive scheduler: one scene object "GWatcher" that survives scene changes. It runs actions
// later (after seconds, frames, at the end of the frame, or repeatedly), runs routines for code that has no
// component of its own, and carries objects across scene changes under a string key.
//
// Every operation first makes sure the instance exists (creating it on first use). Zero or negative waits
// run the action inside the call. A failing action is logged as a warning and dropped; it never reaches
// the caller.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "framework/scheduler/schedule_types.h"

namespace Vorlo {

class GWatcher : public engine::Component {
 public:
  WF_COMPONENT_NAME(GWatcher)

  // The live instance, or nullptr when none exists yet (does not create one).
  static GWatcher* instance();

  // Carries t under key unless a live object is already carried there, in which case t's object is
  // destroyed and the result is false. Offering the object that is already carried keeps it (true).
  static bool CarryOrDestroyMe(std::string_view key, engine::Transform* t);
  // Carries t under key, destroying the object carried there before (unless it is t itself).
  static bool CarryMeAndDestroyOthers(std::string_view key, engine::Transform* t);
  // nullptr for a blank key, an unknown key or an object that has been destroyed.
  static engine::Transform* GetCarriedTransform(std::string_view key);
  static engine::GameObject* GetCarriedGameObject(std::string_view key);
  template <class T>
  static T* GetComponentInCarriedTransform(std::string_view key) {
    engine::GameObject* g = GetCarriedGameObject(key);
    return g ? g->GetComponent<T>() : nullptr;
  }

  static RoutineRef StartAlwaysAliveCoroutine(engine::Routine routine);
  static void StopAlwaysAliveCoroutine(RoutineRef handle);
  // Stops every routine of the scheduler, including scheduled actions.
  static void StopAllAlwaysAliveCoroutines();

  // NaN waitTime is refused with an error.
  static RoutineRef Schedule(Action action, float waitTime, bool useUnscaledTime = false);
  // 1 = next frame; 0 or less = inside the call.
  static RoutineRef ScheduleFrames(Action action, int waitFrames);
  static RoutineRef ScheduleNextFrame(Action action);
  static RoutineRef ScheduleEndOfFrame(Action action);
  // frameInterval <= 0 is refused with a warning.
  static RoutineRef RunMeEveryNFrames(Action action, int frameInterval, bool runNow = false);
  // NaN is refused with an error, <= 0 with a warning. Runs at most once per frame; overshoot is dropped.
  static RoutineRef RunMeEveryNSeconds(Action action, float secondsInterval, bool runNow = false,
                                       bool useUnscaledTime = false);

  void Awake() override;

 private:
  static GWatcher* CheckInstance();
  std::map<std::string, engine::Weak<engine::GameObject>, std::less<>> myChildren;
};

}  // namespace Vorlo
