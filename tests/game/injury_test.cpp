// Damage on one limb of the real figure: the thresholds 15, 30 and 50 met by real contacts, the 0.8 s a
// break takes to show, and the once-per-part first-time events.
#include <gtest/gtest.h>

#include "camera/time_variance_agency.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "contact_fixture.h"
#include "run/character_statistics.h"

using namespace Wreckfall;
using Cinematography::TimeVarianceAgency;
using Character::BodyModule::BodyPart;

namespace {

struct Counts {
  int breaks = 0, firstBreaks = 0, firstHurt = 0;
};

class InjuryTest : public wftest::ContactTest {
 protected:
  Counts& Watch(BodyPart* p) {
    p->onBoneBreak.Add([this] { ++counts.breaks; });
    p->onBoneBreakFirstTime.Add([this](int hurt) { ++counts.firstBreaks; counts.firstHurt = hurt; });
    return counts;
  }
  // A prop's hit; the part evaluates it in the next frame's update.
  void Hit(BodyPart* p, float dame) {
    p->AddDameFromProps(dame);
    RunFrames(1);
  }
  Counts counts;
};

struct Threshold {
  float dame;
  bool flashes, breaks, slowMotion;
};

class DamageThresholdTest : public InjuryTest, public ::testing::WithParamInterface<Threshold> {};

}  // namespace

TEST_P(DamageThresholdTest, ContactDamageAgainstTheThresholds) {
  const Threshold& t = GetParam();
  BodyPart* leg = Part("left_leg");
  Watch(leg);
  ASSERT_TRUE(Strike(leg, "Untagged", t.dame)) << t.dame;
  EXPECT_EQ(leg->hitShowing, t.flashes || t.breaks) << t.dame;
  EXPECT_EQ(counts.breaks, t.breaks ? 1 : 0) << t.dame;
  EXPECT_EQ(leg->boneShowing, t.breaks) << t.dame;
  EXPECT_EQ(TimeVarianceAgency::IsInSlowMotionMode(), t.slowMotion) << t.dame;
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), t.slowMotion ? 0.2f : 1.0f) << t.dame;
  EXPECT_EQ(leg->relativeDamage, 0) << "evaluated damage is spent";
}

INSTANTIATE_TEST_SUITE_P(Edges, DamageThresholdTest,
                         ::testing::Values(Threshold{15.0f, false, false, false}, Threshold{15.5f, true, false, false},
                                           Threshold{30.0f, true, false, false}, Threshold{30.5f, false, true, false},
                                           Threshold{50.0f, false, true, true}, Threshold{100.0f, false, true, true}));

TEST_F(InjuryTest, HitsWithinABreakCountOnceAndTheFirstTimeEventFiresOnce) {
  BodyPart* head = Part("head");
  Watch(head);
  Hit(head, 40);
  RunSeconds(0.3);
  Hit(head, 40);  // 0.3 s later: the break is still showing
  EXPECT_EQ(counts.breaks, 1);
  RunSeconds(0.6);  // 0.9 s after the first
  EXPECT_FALSE(head->boneBroken) << "0.8 s after a break the part can break again";
  Hit(head, 40);
  EXPECT_EQ(counts.breaks, 2);
  EXPECT_EQ(counts.firstBreaks, 1);
  EXPECT_EQ(counts.firstHurt, head->hurtRatio);
  EXPECT_GT(head->hurtRatio, Part("left_foot")->hurtRatio) << "the head hurts most";
}

TEST_F(InjuryTest, HeavyHitDuringABreakAsksForSlowMotionButBreaksNothingMore) {
  BodyPart* arm = Part("right_upperarm");
  Watch(arm);
  Hit(arm, 35);
  ASSERT_FALSE(TimeVarianceAgency::IsInSlowMotionMode());
  Hit(arm, 100);
  EXPECT_EQ(counts.breaks, 1);
  EXPECT_TRUE(TimeVarianceAgency::IsInSlowMotionMode());
}

TEST_F(InjuryTest, PropDamageDuringARunAddsToTheDamageScore) {
  manager().Push(0.0f);
  RunFrames(1);
  Part("vertebra_2")->AddDameFromProps(12.7f);
  Part("left_thigh")->AddDameFromProps(5.0f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(manager().characterStatistics()->dameFromProps(), 17.7f);
  EXPECT_EQ(manager().characterStatistics()->totalScore(), 17);
}

TEST_F(InjuryTest, TheFirstThreeBulletHolesAreSpacedThenEveryBulletPunchesOne) {
  BodyPart* chest = Part("vertebra_3");
  engine::Vec2 at = chest->transform().position().xy();
  // Seconds since the previous shot, and whether that shot punches a hole.
  struct Shot { double after; bool holes; };
  const Shot shots[] = {{0.4, true},   // the first hole
                        {0.1, false},  // within 0.3 s
                        {0.25, true},  // 0.35 s after the first
                        {0.2, false},
                        {0.15, true},  // the third: the spacing is used up
                        {0.02, true},  // from the fourth on every bullet makes a hole
                        {0.02, true}};
  for (const Shot& s : shots) {
    RunSeconds(s.after);
    engine::SpritePtr before = chest->normalSR->sprite;
    engine::SpritePtr hitBefore = chest->hitSR->sprite;
    chest->LostABodyPartByBullet(at);
    EXPECT_EQ(chest->normalSR->sprite != before, s.holes) << "at " << engine::Time::time();
    EXPECT_EQ(chest->hitSR->sprite != hitBefore, s.holes) << "at " << engine::Time::time();
  }
}
