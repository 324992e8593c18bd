/*
 * Checks easing curves at single points, then plays tweens frame by frame on a virtual clock. The
 * fixture tests start a tween, step the engine with RunFrames and read the variable or transform
 * it drives. Getters, setters and callbacks capture locals by reference, so a tween writes
 * straight into the test's own variables. Expected values follow from the frames run times the
 * fixed step.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "support/engine_fixture.h"

using namespace engine;

struct EaseCase { Ease ease; float t; float expected; };
class EaseTest : public ::testing::TestWithParam<EaseCase> {};
TEST_P(EaseTest, KnownPoints) {
  auto c = GetParam();
  EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4);
}
// InOutCubic has a case in each half: 4 × 0.25³ = 0.0625 and 1 − 0.5³ / 2 = 0.9375. OutExpo at 1
// needs exactly 1, since 1 − 2⁻¹⁰ is about 0.999 and misses the tolerance.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InSine, 0.5f, 0.29289f},
                      EaseCase{Ease::OutSine, 0.5f, 0.70711f}, EaseCase{Ease::InOutSine, 0.25f, 0.14645f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InOutCubic, 0.75f, 0.9375f},
                      EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::OutExpo, 1.0f, 1.0f},
                      EaseCase{Ease::InOutElastic, 0.0f, 0.0f}, EaseCase{Ease::InOutElastic, 0.5f, 0.5f},
                      EaseCase{Ease::InOutElastic, 1.0f, 1.0f}));

class TweenTest : public wftest::EngineTest {
 protected:
  // Ten frames make one second, so a one-second tween is half done after RunFrames(5).
  void Configure(EngineOptions& o) override { o.virtualFrameSeconds = 0.1; }
};

TEST_F(TweenTest, ValueTweenReachesEndAndCompletesOnce) {
  float v = 0;
  int completed = 0;
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  RunFrames(5);
  EXPECT_NEAR(v, 5, 1e-3);
  RunFrames(10);
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, YoyoReturnsAndIncrementalKeepsClimbing) {
  float yo = 0, inc = 0;
  Tweens::To([&] { return yo; }, [&](float x) { yo = x; }, 1, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Tweens::To([&] { return inc; }, [&](float x) { inc = x; }, 1, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  // At 1.5 s both tweens are half way through their second loop: yoyo is coming back from 1, while
  // incremental started that loop at 1.
  RunFrames(15);
  EXPECT_NEAR(yo, 0.5f, 1e-3) << "half way back";
  EXPECT_NEAR(inc, 1.5f, 1e-3);
  RunFrames(20);
  EXPECT_NEAR(yo, 0, 1e-5);
  EXPECT_NEAR(inc, 3, 1e-5);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
  auto* g = GameObject::Create("mover");
  int completed = 0;
  Tweens::MoveX(g->transform(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  RunFrames(3);
  // Tweens are found by the address of the transform they move, and the result is the number
  // killed.
  EXPECT_EQ(Tweens::Kill(&g->transform(), false), 1);
  float x = g->transform().position().x;
  RunFrames(20);
  EXPECT_FLOAT_EQ(g->transform().position().x, x);
  EXPECT_EQ(completed, 0);
  Tweens::MoveX(g->transform(), 4, 1).OnComplete([&] { ++completed; });
  RunFrames(1);
  // Completing on kill sets the end value and fires OnComplete at once, with no further frame.
  Tweens::Kill(&g->transform(), true);
  EXPECT_FLOAT_EQ(g->transform().position().x, 4);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelaysRealTimeTweensAndDelayedCalls) {
  Time::SetTimeScale(0.5f);
  float scaled = 0, real = 0;
  bool called = false;
  Tweens::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Tweens::To([&] { return real; }, [&](float x) { real = x; }, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  // The last argument makes the delay run on real time; on game time only 0.5 s would have passed
  // after ten frames.
  Tweens::DelayedCall(1, [&] { called = true; }, true);
  RunFrames(9);  // 0.9 s of real time = 0.45 s of game time
  EXPECT_FLOAT_EQ(scaled, 0) << "still in its delay";
  EXPECT_NEAR(real, 0.9f, 1e-4);
  EXPECT_FALSE(called);
  RunFrames(1);
  EXPECT_FLOAT_EQ(real, 1);
  EXPECT_TRUE(called);
}

TEST_F(TweenTest, TweenOfADestroyedObjectDiesQuietly) {
  auto* g = GameObject::Create("gone");
  Tweens::Move(g->transform(), {5, 5, 0}, 1);
  RunFrames(1);
  Destroy(g);
  RunFrames(5);
  // Only 0.6 s of the one-second move has run, so the count is zero because the target died, not
  // because the tween finished.
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, ShakeEndsWhereItStarted) {
  auto* g = GameObject::Create("shaky");
  g->transform().SetLocalPosition({2, 3, 0});
  float maxOff = 0;
  Tweens::ShakePosition(g->transform(), 1, {0.5f, 0.5f, 0}, 10).OnUpdate([&] {
    maxOff = std::max(maxOff, (g->transform().localPosition() - Vec3{2, 3, 0}).Length());
  });
  RunFrames(12);
  EXPECT_GT(maxOff, 0.05f);
  // Offsets of 0.5 on both x and y give at most 0.5 × √2, about 0.7071; the rest is rounding
  // slack.
  EXPECT_LE(maxOff, 0.5f * 1.4143f + 1e-4f);
  EXPECT_EQ(g->transform().localPosition(), (Vec3{2, 3, 0}));
}
