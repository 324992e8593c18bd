/*
 * Turns timing requests into coroutines and starts them on the component given as host, which then
 * owns their lifetime. The public functions refuse unusable intervals first, so the coroutines can
 * rely on their arguments. Actions run through RunOnce or RunRepeating, which catch whatever they
 * throw; a failure ends a repetition but never reaches the scheduler's caller.
 */
#include "framework/scheduler/scheduled_routines.h"

#include <cmath>
#include <utility>

#include "engine/core/time.h"
#include "framework/settings/contemplator.h"

namespace Vorlo::ScheduledRoutines {
namespace {

// A failing action is reported and swallowed: it must never reach whoever scheduled it.
void RunOnce(const Action& action) {
  try {
    action();
  } catch (...) {
    Contemplator::W("Vorlo couldn't conduct a scheduled action due to the exception: " +
                    DescribeFailure(std::current_exception()));
  }
}

// False when the action failed: the repetition ends for good.
bool RunRepeating(const Action& action) {
  try {
    action();
    return true;
  } catch (...) {
    Contemplator::W("Vorlo stopped a Coroutine because of this Exception: " +
                    DescribeFailure(std::current_exception()));
    return false;
  }
}

// The action is taken by value because the coroutine outlives the call that made it; a reference
// would dangle after the first wait.
engine::Routine WaitAndDo(Action action, float waitTime, bool useUnscaledTime) {
  // Without a positive wait there is no suspension, so the action runs as soon as the routine
  // does.
  if (waitTime > 0) {
    if (useUnscaledTime) co_await engine::WaitForSecondsRealtime{waitTime};
    else co_await engine::WaitForSeconds{waitTime};
  }
  RunOnce(action);
}

// With waitFrames 2 the routine suspends twice and acts on the second frame; with 0 or less it
// does not suspend.
engine::Routine WaitFramesAndDo(Action action, int waitFrames) {
  while (waitFrames > 0) {
    --waitFrames;
    co_await engine::NextFrame{};
  }
  RunOnce(action);
}

engine::Routine EndOfFrameDo(Action action) {
  co_await engine::EndOfFrame{};
  RunOnce(action);
}

engine::Routine EveryNFrames(Action action, int frameInterval, bool runNow) {
  // If this first run fails, the repetition never begins.
  if (runNow && !RunRepeating(action)) co_return;
  // With frameInterval 3 the countdown goes 2, 1, 0, so the action runs on frames 3, 6, 9 after
  // the start, whether or not runNow added a run at the start.
  int countdown = frameInterval;
  for (;;) {
    co_await engine::NextFrame{};
    if (--countdown <= 0) {
      if (!RunRepeating(action)) co_return;
      countdown = frameInterval;
    }
  }
}

engine::Routine EveryNSeconds(Action action, float secondsInterval, bool runNow, bool useUnscaledTime) {
  if (runNow && !RunRepeating(action)) co_return;
  float countdown = secondsInterval;
  for (;;) {
    co_await engine::NextFrame{};
    // Counts frame time rather than waiting a fixed span. With an interval of 1 s and frames of
    // 0.4 s it goes 0.6, 0.2, -0.2, runs on the third frame and starts again from 1, so runs come
    // 1.2 s apart.
    countdown -= useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (countdown <= 0) {
      if (!RunRepeating(action)) co_return;
      countdown = secondsInterval;  // the overshoot is dropped: at most one run per frame
    }
  }
}

}  // namespace

// Rethrowing is how the stored exception's type is recovered. A null pointer or something not
// derived from std::exception keeps the default text.
std::string DescribeFailure(std::exception_ptr failure) {
  std::string message = "unknown exception";
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  // C++ exceptions carry no stack trace of where they were thrown.
  return message + ". Stack trace: unavailable";
}

RoutineRef Start(engine::Component& host, engine::Routine routine) { return host.StartRoutine(std::move(routine)); }

void Stop(engine::Component& host, RoutineRef handle) {
  if (handle) host.StopRoutine(*handle);
}

RoutineRef Schedule(engine::Component& host, Action action, float waitTime, bool useUnscaledTime) {
  // NaN > 0 is false, so without this check a NaN wait would run the action at once.
  if (std::isnan(waitTime)) {
    Contemplator::E("Unexpected behavior: waitTime is NaN. Aborting WaitAndDo.");
    return std::nullopt;
  }
  return Start(host, WaitAndDo(std::move(action), waitTime, useUnscaledTime));
}

RoutineRef ScheduleFrames(engine::Component& host, Action action, int waitFrames) {
  return Start(host, WaitFramesAndDo(std::move(action), waitFrames));
}

RoutineRef ScheduleEndOfFrame(engine::Component& host, Action action) {
  return Start(host, EndOfFrameDo(std::move(action)));
}

RoutineRef RunMeEveryNFrames(engine::Component& host, Action action, int frameInterval, bool runNow) {
  // An interval of 0 would otherwise behave like 1 and run on every frame.
  if (frameInterval <= 0) {
    Contemplator::W("Parameter error. frameInterval is less than or equal to 0. Aborting RunEveryNFrames.");
    return std::nullopt;
  }
  return Start(host, EveryNFrames(std::move(action), frameInterval, runNow));
}

RoutineRef RunMeEveryNSeconds(engine::Component& host, Action action, float secondsInterval, bool runNow,
                              bool useUnscaledTime) {
  // NaN needs its own test, since NaN <= 0 is false; a NaN countdown would never reach zero and
  // the routine would idle forever.
  if (std::isnan(secondsInterval)) {
    Contemplator::E("Unexpected behavior: secondInterval is NaN. Aborting RunEveryNSeconds.");
    return std::nullopt;
  }
  if (secondsInterval <= 0) {
    Contemplator::W("Parameter error: secondInterval is less than or equal to zero. Aborting RunEveryNSeconds.");
    return std::nullopt;
  }
  return Start(host, EveryNSeconds(std::move(action), secondsInterval, runNow, useUnscaledTime));
}

}  // namespace Vorlo::ScheduledRoutines
