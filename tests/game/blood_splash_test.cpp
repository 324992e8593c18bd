// Blood splashes: spacing between splashes, reuse of splashes that ended themselves, clearing on reset.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "environment/blood_generator.h"
#include "map_fixture.h"

using Wreckfall::Environment::BloodGenerator;

namespace {

class BloodTest : public wftest::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    auto* g = engine::GameObject::Create("BloodGenerator");
    generator = g->AddComponent<BloodGenerator>();
    RunFrames(1);
  }
  // Splashes are the generator's children, busy while active and free while inactive, so this
  // counts the busy ones and Made() counts both kinds.
  int Active() const {
    int n = 0;
    for (engine::Transform* t : generator->transform().children()) n += t->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  int Made() const { return generator->transform().childCount(); }
  // Frames of 1/90 s: 5 frames are 0.056 s, 7 frames 0.078 s.
  BloodGenerator* generator = nullptr;
};

TEST_F(BloodTest, TenSplashesWaitInactiveAndTheSceneHasOneGenerator) {
  EXPECT_EQ(BloodGenerator::instance(), generator);
  EXPECT_EQ(Made(), 10);
  EXPECT_EQ(Active(), 0);
}

TEST_F(BloodTest, HitsCloserThanSevenHundredthsGiveOneSplash) {
  generator->GenerateBloodAt({1, 2, 0});
  RunFrames(5);
  generator->GenerateBloodAt({1, 2, 0});
  EXPECT_EQ(Active(), 1) << "0.056 s after the first";
  RunFrames(2);
  // The spacing runs from the last splash shown, not from the last hit. Had the dropped hit at
  // frame 5 restarted the wait, only 2 frames (0.022 s) would have passed and this hit would be
  // dropped too.
  generator->GenerateBloodAt({3, 2, 0});
  EXPECT_EQ(Active(), 2) << "0.078 s after the first";
}

TEST_F(BloodTest, SplashPlaysAtTheHitAndEndsItself) {
  generator->GenerateBloodAt({4, -1, 0});
  auto* splash = generator->transform().GetChild(0)->gameObject();
  ASSERT_TRUE(splash->activeSelf());
  EXPECT_EQ(splash->transform().position().xy(), engine::Vec2(4, -1));
  RunFrames(3);
  auto* ps = splash->GetComponent<engine::ParticleSystem>();
  ASSERT_TRUE(ps);
  EXPECT_GT(ps->particleCount(), 10) << "the drops burst out at once";
  RunSeconds(1.0);
  EXPECT_FALSE(splash->activeSelf()) << "the splash frees itself once its drops are done";
}

TEST_F(BloodTest, AllBusyMakesAnEleventhThenTheFirstFreedIsReused) {
  // The eleventh hit comes 70 frames (0.78 s) after the first, so the first splash must still be
  // playing then. A shorter splash would free itself in time and be reused, leaving the count at
  // ten.
  for (int i = 0; i < 11; ++i) {
    generator->GenerateBloodAt({static_cast<float>(i), 0, 0});
    RunFrames(7);
  }
  EXPECT_EQ(Made(), 11);
  RunSeconds(1.5);
  EXPECT_EQ(Active(), 0);
  // The earlier hits were at x 0 to 10, so finding the first child at -5 proves that it was moved
  // here and not merely left active.
  generator->GenerateBloodAt({-5, 5, 0});
  EXPECT_EQ(Made(), 11);
  auto* first = generator->transform().GetChild(0)->gameObject();
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform().position().xy(), engine::Vec2(-5, 5));
}

TEST_F(BloodTest, DisableAllHidesEverySplash) {
  generator->GenerateBloodAt({0, 0, 0});
  // Seven frames clear the minimum spacing; without them the second hit would be dropped and just
  // one splash would be active.
  RunFrames(7);
  generator->GenerateBloodAt({1, 0, 0});
  ASSERT_EQ(Active(), 2);
  generator->DisableAll();
  EXPECT_EQ(Active(), 0);
}

}  // namespace
