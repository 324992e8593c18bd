/*
 * Counts frames with an action that GWatcher repeats every frame, so the count runs on across
 * scene changes. The index stays 0 until StartFrameCounter has run, and a process-state reset
 * clears count and start flag together.
 */
#include "framework/scheduler/frame_counter.h"

#include "engine/core/engine.h"
#include "framework/scheduler/g_watcher.h"

namespace Vorlo {
namespace {

struct State {
  uint32_t frameIndex = 0;  // unsigned so that the count wraps instead of overflowing
  bool started = false;
};
State& S() {
  static State s;
  return s;
}
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { S() = State{}; }), true);

}  // namespace

// After 2147483647 the cast gives -2147483648, so compare indexes by difference, not by size.
int32_t FrameCounter::frameIndex() { return static_cast<int32_t>(S().frameIndex); }

void FrameCounter::StartFrameCounter() {
  if (S().started) return;
  S().started = true;
  GWatcher::RunMeEveryNFrames([] { ++S().frameIndex; }, 1, false);
}

}  // namespace Vorlo
