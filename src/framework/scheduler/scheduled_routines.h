// The routines both schedulers run, started on the scheduler's own component. Internal to the scheduler.
#pragma once
#include <exception>
#include <string>

#include "engine/core/component.h"
#include "framework/scheduler/schedule_types.h"

namespace Vorlo::ScheduledRoutines {

RoutineRef Schedule(engine::Component& host, Action action, float waitTime, bool useUnscaledTime);
RoutineRef ScheduleFrames(engine::Component& host, Action action, int waitFrames);
RoutineRef ScheduleEndOfFrame(engine::Component& host, Action action);
RoutineRef RunMeEveryNFrames(engine::Component& host, Action action, int frameInterval, bool runNow);
RoutineRef RunMeEveryNSeconds(engine::Component& host, Action action, float secondsInterval, bool runNow,
                              bool useUnscaledTime);
RoutineRef Start(engine::Component& host, engine::Routine routine);
void Stop(engine::Component& host, RoutineRef handle);

// message + ". Stack trace: " + trace, for the failure warnings.
std::string DescribeFailure(std::exception_ptr failure);

}  // namespace Vorlo::ScheduledRoutines
