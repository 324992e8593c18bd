/*
 * Keeps one process-wide time mode and drives the engine's time scale from it. A burst of bone
 * breaks or a direct request starts slow motion, and a routine scheduled on real time ends it and
 * starts the cool-down. Pausing cancels that routine and keeps the seconds left, from which
 * resuming schedules a new one. Bone breaks are timed on the scaled clock, the cool-down and the
 * end on the unscaled one, so the two kinds of time must not be mixed.
 */
#include "camera/time_variance_agency.h"

#include <algorithm>
#include <deque>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "framework/scheduler/l_watcher.h"
#include "run/dismount_manager.h"
#include "run/game_config.h"

namespace Wreckfall::Cinematography {
namespace {

constexpr float kLowest = std::numeric_limits<float>::lowest();

// kLowest stands for "never happened": any current time minus it is huge, so it passes the
// cool-down and fails the burst test. The queue must keep exactly five entries, because BreakBone
// and Remember rely on that length.
struct AgencyState {
  TimeVarianceAgency::TimeMode mode = TimeVarianceAgency::TimeMode::NORMAL;
  float lastEnd = kLowest;
  std::deque<float> breaks = std::deque<float>(5, kLowest);  // oldest first
  bool endScheduled = false;
  Vorlo::RoutineRef endRoutine;
  float endAt = 0;  // unscaled time the running slow motion ends at
  // While paused: what to give back.
  TimeVarianceAgency::TimeMode modeBeforePause = TimeVarianceAgency::TimeMode::NORMAL;
  float scaleBeforePause = 1, stepBeforePause = GameConfig::FIXED_DELTA_TIME, slowLeft = 0;
};

AgencyState& State() {
  static AgencyState s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = AgencyState{}; }), true);
  (void)registered;
  return s;
}

// Scaling the step along with time keeps the number of physics steps per real second the same. At
// scale 0.2 a step of 0.02 becomes 0.004.
void SetScale(float scale) {
  engine::Time::SetTimeScale(scale);
  engine::Time::SetFixedDeltaTime(scale * GameConfig::FIXED_DELTA_TIME);
}

}  // namespace

void TimeVarianceAgency::BreakBone() {
  AgencyState& s = State();
  float now = engine::Time::time();
  s.breaks.push_back(now);
  s.breaks.pop_front();
  // After the push and pop, the front is the break four before this one. Breaks at 1.00, 1.02,
  // 1.04, 1.06 and 1.08 span 0.08, which is under 0.1 and asks for slow motion.
  if (now - s.breaks.front() < kBurstWindow) EnterSlowMotionMode(kSlowDurationOnBurst);
}

void TimeVarianceAgency::EnterSlowMotionMode(float duration) {
  AgencyState& s = State();
  if (s.mode == TimeMode::PAUSED || s.mode == TimeMode::SLOWED) return;
  // Counted from the end of the last slow motion, not its start: after an end at 30, a request at
  // 34 is refused and one at 35 passes.
  if (engine::Time::unscaledTime() - s.lastEnd < kCoolDown) return;
  SetScale(kSlowScale);
  s.mode = TimeMode::SLOWED;
  s.endAt = engine::Time::unscaledTime() + duration;
  s.endRoutine = Vorlo::LWatcher::Schedule([] { EndSlowMotion(); }, duration, true);
  s.endScheduled = s.endRoutine.has_value();
}

void TimeVarianceAgency::Pause() {
  AgencyState& s = State();
  // A second pause must not get further, or it would save the scale 0 as the one to give back.
  if (s.mode == TimeMode::PAUSED) return;
  s.modeBeforePause = s.mode;
  s.scaleBeforePause = engine::Time::timeScale();
  s.stepBeforePause = engine::Time::fixedDeltaTime();
  s.slowLeft = 0;
  if (s.mode == TimeMode::SLOWED && s.endScheduled) {
    // The slow motion's end runs on real time: hold it back, or it would restart the game under the dialog.
    s.slowLeft = std::max(0.0f, s.endAt - engine::Time::unscaledTime());
    Vorlo::LWatcher::StopLocalCoroutine(s.endRoutine);
    s.endScheduled = false;
  }
  // SetScale is avoided here because it would also set the physics step to 0.
  engine::Time::SetTimeScale(0);
  s.mode = TimeMode::PAUSED;
}

void TimeVarianceAgency::Resume() {
  AgencyState& s = State();
  if (s.mode != TimeMode::PAUSED) return;
  engine::Time::SetTimeScale(s.scaleBeforePause);
  engine::Time::SetFixedDeltaTime(s.stepBeforePause);
  s.mode = s.modeBeforePause;
  if (s.mode == TimeMode::SLOWED) {
    // A slow motion of 1.5 s paused after 0.5 s gets a fresh end 1 s from now. If no end was
    // pending at the pause, slowLeft is 0 and the end is scheduled with no delay.
    s.endAt = engine::Time::unscaledTime() + s.slowLeft;
    s.endRoutine = Vorlo::LWatcher::Schedule([] { EndSlowMotion(); }, s.slowLeft, true);
    s.endScheduled = s.endRoutine.has_value();
  }
}

bool TimeVarianceAgency::IsPaused() { return State().mode == TimeMode::PAUSED; }

void TimeVarianceAgency::EndSlowMotion() {
  AgencyState& s = State();
  auto* manager = Game::DismountManager::instance();
  // With homeDemo set, the normal pace to return to is half speed.
  SetScale(manager && manager->homeDemo ? 0.5f : 1.0f);
  s.mode = TimeMode::NORMAL;
  s.lastEnd = engine::Time::unscaledTime();
  s.endScheduled = false;
}

void TimeVarianceAgency::ClearSlowMotion() {
  AgencyState& s = State();
  if (s.mode == TimeMode::PAUSED) s.mode = TimeMode::NORMAL;  // leaving the paused run for good
  SetScale(1.0f);
  State().lastEnd = kLowest;
}

bool TimeVarianceAgency::IsInSlowMotionMode() { return State().mode == TimeMode::SLOWED; }
TimeVarianceAgency::TimeMode TimeVarianceAgency::timeMode() { return State().mode; }
float TimeVarianceAgency::lastSlowMotionEnd() { return State().lastEnd; }

void TimeVarianceAgency::RecoverFromLostEnd() {
  AgencyState& s = State();
  if (s.mode == TimeMode::SLOWED || s.mode == TimeMode::PAUSED) {
    s.mode = TimeMode::NORMAL;
    s.endScheduled = false;
  }
}

TimeVarianceAgency::Memory TimeVarianceAgency::Remember() {
  AgencyState& s = State();
  Memory m;
  m.lastEnd = s.lastEnd;
  for (size_t i = 0; i < m.breaks.size(); ++i) m.breaks[i] = s.breaks[i];
  return m;
}

void TimeVarianceAgency::Restore(const Memory& m) {
  AgencyState& s = State();
  // Stopped before the old values go back, since a late end would change the scale and overwrite
  // the restored lastEnd.
  if (s.endScheduled) Vorlo::LWatcher::StopLocalCoroutine(s.endRoutine);
  s.endScheduled = false;
  s.mode = TimeMode::NORMAL;
  s.lastEnd = m.lastEnd;
  s.breaks.assign(m.breaks.begin(), m.breaks.end());
}

}  // namespace Wreckfall::Cinematography
