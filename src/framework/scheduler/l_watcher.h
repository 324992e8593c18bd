// The scene-local scheduler: one scene object "LWatcher" in the current scene. It has the same scheduling
// operations as GWatcher, but its object dies with its scene, and every routine started through it ends
// then without running its action and without a message. The next use after a scene change creates a
// fresh LWatcher in the new scene.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "framework/scheduler/schedule_types.h"

namespace Vorlo {

class LWatcher : public engine::Component {
 public:
  WF_COMPONENT_NAME(LWatcher)

  // The live instance of the current scene, or nullptr (does not create one).
  static LWatcher* instance();

  static RoutineRef StartLocalCoroutine(engine::Routine routine);
  static void StopLocalCoroutine(RoutineRef handle);
  static void StopAllLocalCoroutines();

  static RoutineRef Schedule(Action action, float waitTime, bool useUnscaledTime = false);
  static RoutineRef ScheduleFrames(Action action, int waitFrames);
  static RoutineRef ScheduleNextFrame(Action action);
  static RoutineRef ScheduleEndOfFrame(Action action);
  static RoutineRef RunMeEveryNFrames(Action action, int frameInterval, bool runNow = false);
  static RoutineRef RunMeEveryNSeconds(Action action, float secondsInterval, bool runNow = false,
                                       bool useUnscaledTime = false);

  // The scene's watcher, made when it has none.
  static LWatcher* CheckInstance();

  void Awake() override;
};

}  // namespace Vorlo
