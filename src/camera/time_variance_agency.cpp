#include "camera/time_variance_agency.h"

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

struct AgencyState {
  TimeVarianceAgency::TimeMode mode = TimeVarianceAgency::TimeMode::NORMAL;
  float lastEnd = kLowest;
  std::deque<float> breaks = std::deque<float>(5, kLowest);  // oldest first
  bool endScheduled = false;
};

AgencyState& State() {
  static AgencyState s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = AgencyState{}; }), true);
  (void)registered;
  return s;
}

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
  if (now - s.breaks.front() < kBurstWindow) EnterSlowMotionMode(kSlowDurationOnBurst);
}

void TimeVarianceAgency::EnterSlowMotionMode(float duration) {
  AgencyState& s = State();
  if (s.mode == TimeMode::PAUSED || s.mode == TimeMode::SLOWED) return;
  if (engine::Time::unscaledTime() - s.lastEnd < kCoolDown) return;
  SetScale(kSlowScale);
  s.mode = TimeMode::SLOWED;
  s.endScheduled = Vorlo::LWatcher::Schedule([] { EndSlowMotion(); }, duration, true).has_value();
}

void TimeVarianceAgency::EndSlowMotion() {
  AgencyState& s = State();
  auto* manager = Game::DismountManager::instance();
  SetScale(manager && manager->homeDemo ? 0.5f : 1.0f);
  s.mode = TimeMode::NORMAL;
  s.lastEnd = engine::Time::unscaledTime();
  s.endScheduled = false;
}

void TimeVarianceAgency::ClearSlowMotion() {
  SetScale(1.0f);
  State().lastEnd = kLowest;
}

bool TimeVarianceAgency::IsInSlowMotionMode() { return State().mode == TimeMode::SLOWED; }
TimeVarianceAgency::TimeMode TimeVarianceAgency::timeMode() { return State().mode; }
float TimeVarianceAgency::lastSlowMotionEnd() { return State().lastEnd; }

void TimeVarianceAgency::RecoverFromLostEnd() {
  AgencyState& s = State();
  if (s.mode == TimeMode::SLOWED) {
    s.mode = TimeMode::NORMAL;
    s.endScheduled = false;
  }
}

}  // namespace Wreckfall::Cinematography
