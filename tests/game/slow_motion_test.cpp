// Slow motion on the virtual clock: it starts at a fifth of normal speed, refuses to stack, ends after
// real seconds and respects the 5 s cool-down; five breaks in 0.1 s ask for it too.
#include <gtest/gtest.h>

#include "camera/time_variance_agency.h"
#include "engine/core/time.h"
#include "game_fixture.h"

using Wreckfall::Cinematography::TimeVarianceAgency;

namespace {
class SlowMotionTest : public wftest::PlayingSceneTest {};
}  // namespace

TEST_F(SlowMotionTest, StartsRefusesToStackEndsInRealTimeAndCoolsDown) {
  double t0 = engine::Time::unscaledTime();
  TimeVarianceAgency::EnterSlowMotionMode(1.5f);
  EXPECT_TRUE(TimeVarianceAgency::IsInSlowMotionMode());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.004f);
  float scaledBefore = engine::Time::time();
  RunSeconds(1.0);
  EXPECT_NEAR(engine::Time::time() - scaledBefore, 0.2f, 0.02f) << "game time runs at a fifth";
  TimeVarianceAgency::EnterSlowMotionMode(3.0f);  // at 1 s: already slowed, no extension
  RunSeconds(0.45);
  EXPECT_TRUE(TimeVarianceAgency::IsInSlowMotionMode());
  RunSeconds(0.1);  // 1.55 s real
  EXPECT_FALSE(TimeVarianceAgency::IsInSlowMotionMode());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  RunSeconds(4.0 - (engine::Time::unscaledTime() - t0));
  TimeVarianceAgency::EnterSlowMotionMode(1.5f);  // at 4 s: cooling down until 6.5 s
  EXPECT_FALSE(TimeVarianceAgency::IsInSlowMotionMode());
  RunSeconds(6.6 - (engine::Time::unscaledTime() - t0));
  TimeVarianceAgency::EnterSlowMotionMode(1.5f);
  EXPECT_TRUE(TimeVarianceAgency::IsInSlowMotionMode());
}

TEST_F(SlowMotionTest, FifthBoneBreakWithinATenthOfASecondSlowsTime) {
  for (int i = 0; i < 4; ++i) {
    TimeVarianceAgency::BreakBone();
    RunFrames(1);
  }
  EXPECT_FALSE(TimeVarianceAgency::IsInSlowMotionMode()) << "four breaks are not a burst";
  TimeVarianceAgency::BreakBone();  // fifth, within 0.05 s of the first
  EXPECT_TRUE(TimeVarianceAgency::IsInSlowMotionMode());
}

TEST_F(SlowMotionTest, SpreadOutBreaksDoNotSlowTime) {
  for (int i = 0; i < 5; ++i) {
    TimeVarianceAgency::BreakBone();
    RunSeconds(0.03);
  }
  EXPECT_FALSE(TimeVarianceAgency::IsInSlowMotionMode());
}

TEST_F(SlowMotionTest, ADemonstrationRunLeavesSlowMotionAtHalfSpeed) {
  manager().homeDemo = true;
  TimeVarianceAgency::EnterSlowMotionMode(1.5f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  RunSeconds(1.6);
  EXPECT_FALSE(TimeVarianceAgency::IsInSlowMotionMode());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "the home screen's demonstration plays at half speed";
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f);
}
