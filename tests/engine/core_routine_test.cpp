/*
 * Checks when routines started on a component run, wait, resume and end. The small coroutines
 * report through pointers to the test's local variables, and RoutineTest gives each test a fresh
 * Host component to start them on. A test starts a routine, which runs at once up to its first
 * wait, then steps frames or seconds and compares what was reported.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
class Host : public Component {};

// Records unscaled time, as WaitReal does, so that a wait stretched by the time scale shows up as
// a later finish.
Routine WaitScaled(float s, float* doneAt) {
  co_await WaitForSeconds{s};
  *doneAt = Time::unscaledTime();
}
Routine WaitReal(float s, float* doneAt) {
  co_await WaitForSecondsRealtime{s};
  *doneAt = Time::unscaledTime();
}
Routine Frames(std::vector<int64_t>* seen) {
  for (int i = 0; i < 3; ++i) {
    seen->push_back(Time::frameCount());
    co_await NextFrame{};
  }
}
Routine Child(int* steps) {
  ++*steps;
  co_await NextFrame{};
  ++*steps;
}
Routine Parent(int* steps, bool* after) {
  co_await Child(steps);
  *after = true;
}
// Waits a frame before throwing, so the exception arises while the routine is being resumed and
// not inside StartRoutine.
Routine Thrower() {
  co_await NextFrame{};
  throw std::runtime_error("boom");
}
// Counts before it waits, so the total is one for the start call plus one for each frame run.
Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}
Routine AtEndOfFrame(std::vector<std::string>* order) {
  co_await EndOfFrame{};
  order->push_back("end");
}
class LateMark : public Component {
 public:
  std::vector<std::string>* order = nullptr;
  void LateUpdate() override { if (order) order->push_back("late"); }
};

class RoutineTest : public wftest::EngineTest {
 protected:
  Host* host = nullptr;
  void AfterInit() override { host = GameObject::Create("host")->AddComponent<Host>(); }
};
}  // namespace

// A negative expectUnscaled means the scaled wait must not finish. With scale 0.2 a wait of 1
// takes 1 / 0.2 = 5 unscaled seconds.
struct ScaleCase { float scale; float wait; float expectUnscaled; };
class RoutineScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScaleTest, ScaledWaitStretchesWithTimeScaleRealWaitDoesNot) {
  auto c = GetParam();
  Time::SetTimeScale(c.scale);
  float scaledDone = -1, realDone = -1;
  host->StartRoutine(WaitScaled(c.wait, &scaledDone));
  host->StartRoutine(WaitReal(c.wait, &realDone));
  // Long enough for the slowest case that finishes, at 5 seconds.
  RunSeconds(6);
  EXPECT_NEAR(realDone, c.wait, 1.5 / 90) << "real-time waits ignore the time scale";
  if (c.expectUnscaled < 0) EXPECT_EQ(scaledDone, -1) << "time scale 0 never ends a scaled wait";
  else EXPECT_NEAR(scaledDone, c.expectUnscaled, 1.5 / 90);
}
INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{1, 1, 1}, ScaleCase{0.2f, 1, 5}, ScaleCase{0, 1, -1}));

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAndRunsSynchronouslyFirst) {
  std::vector<int64_t> seen;
  host->StartRoutine(Frames(&seen));
  ASSERT_EQ(seen.size(), 1u) << "a routine runs up to its first wait inside the start call";
  // Two of these frames add an entry; the third resume just ends the loop.
  RunFrames(3);
  EXPECT_EQ(seen, (std::vector<int64_t>{0, 1, 2}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  int steps = 0;
  bool after = false;
  host->StartRoutine(Parent(&steps, &after));
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(after);
  RunFrames(1);
  // The child's last step and the parent's continuation fall in the same frame.
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(after);
}

TEST_F(RoutineTest, HandleStopsAndDeactivationEndsRoutines) {
  int ticks = 0, ticks2 = 0;
  RoutineHandle h = host->StartRoutine(Forever(&ticks));
  host->StartRoutine(Forever(&ticks2));
  RunFrames(2);
  EXPECT_EQ(ticks, 3);
  h.Stop();
  EXPECT_FALSE(h.running());
  RunFrames(2);
  EXPECT_EQ(ticks, 3);
  // One tick at the start and two for each pair of frames make 5; stopping the other routine did
  // not disturb this one.
  EXPECT_EQ(ticks2, 5);
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  RunFrames(2);
  EXPECT_EQ(ticks2, 5) << "deactivating the object stopped its routines for good";
}

TEST_F(RoutineTest, DestroyEndsRoutinesAndExceptionsReachTheRunner) {
  int ticks = 0;
  host->StartRoutine(Forever(&ticks));
  std::string caught;
  host->StartRoutine(Thrower(), [&](std::exception_ptr e) {
    try { std::rethrow_exception(e); } catch (const std::exception& ex) { caught = ex.what(); }
  });
  RunFrames(1);
  EXPECT_EQ(caught, "boom");
  Destroy(host->gameObject());
  RunFrames(3);
  // One tick at the start, one in the frame before Destroy and one in the frame after it.
  EXPECT_EQ(ticks, 3) << "the routine still runs in the frame whose end destroys its object";
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
  std::vector<std::string> order;
  host->gameObject()->AddComponent<LateMark>()->order = &order;
  // Gets the component's first frame out of the way; its "late" entry is then cleared.
  RunFrames(1);
  order.clear();
  host->StartRoutine(AtEndOfFrame(&order));
  RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"late", "end"}));
}
