// Bows and their arrows on the real playing scene: eight arrows and then an idle bow, arrows that stick in
// a limb and ride with it (with the fire and ice arrows' own effects), and arrows that glance off a wall.
#include <gtest/gtest.h>

#include <cmath>

#include "beams_fixture.h"
#include "engine/core/random.h"
#include "framework/utilities/supporter.h"
#include "props/bullets/arrow.h"
#include "props/guns/bow.h"

namespace wftest {
namespace {

using Wreckfall::Environment::Obstacles::Arrow;
using Wreckfall::Environment::Obstacles::Bow;
using Kind = Wreckfall::PoolManager::PrefabName;

// Gives the shorter way round between two headings in degrees, from 0 to 180. The remainder folds
// the difference into -180 to 180, so 350 and 10 give 340, then -20, then 20, where a plain
// subtraction would report neighbouring angles as far apart.
float AngleGap(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

class BowClipTest : public BeamsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BowClipTest, ShootsEightArrowsRenockingBetweenThemThenStopsTurning) {
  auto* bow = dynamic_cast<Bow*>(GunOf(Place(GetParam(), Figure() + engine::Vec2{-6, 0})));
  ASSERT_TRUE(bow);
  EXPECT_TRUE(bow->arrowNocked());
  PropBase::ActiveProp();
  // ShotTimes returns in the frame that counts the shot, so the string is looked at straight after
  // the release, before the next arrow is due.
  ASSERT_EQ(ShotTimes(bow, 1, 3).size(), 1u);
  EXPECT_FALSE(bow->arrowNocked()) << "the arrow left the string";
  // The extra 0.05 s is about four and a half frames at 90 per second, which keeps the check off
  // the very frame in which the arrow is nocked.
  RunSeconds(bow->shotInterval() * 0.5 + 0.05);
  EXPECT_TRUE(bow->arrowNocked()) << "the next one is on the string half a countdown later";
  ASSERT_EQ(ShotTimes(bow, 7, 10).size(), 7u);
  EXPECT_EQ(bow->bulletsLeft(), 0);
  // A whole interval is twice the wait after which the second arrow was nocked, so a ninth would
  // have shown by now.
  RunSeconds(bow->shotInterval());
  EXPECT_FALSE(bow->arrowNocked()) << "no ninth arrow to nock";

  // The target moves well away from where the bow points; an empty bow does not follow it.
  const float aim = bow->aimAxis()->rotation();
  figure().TranslationInTeleport({0, 5});
  RunSeconds(1);
  engine::Vec2 from = bow->aimAxis()->position().xy();
  const float wanted = Vorlo::Supporter::ZRotate(Figure() - from, 0) + 90;
  // Guards the check below it: if the wanted angle were still close to the old aim, a bow that
  // kept tracking would pass as one that had stopped.
  EXPECT_GT(AngleGap(wanted, aim), 10.0f) << "the target did move off the aim";
  EXPECT_NEAR(AngleGap(bow->aimAxis()->rotation(), aim), 0.0f, 1e-3f);
  EXPECT_EQ(bow->shotCount(), 8);
}

INSTANTIATE_TEST_SUITE_P(Bows, BowClipTest, ::testing::Values("Bow", "FireBow", "IceBow"),
                         [](const auto& info) { return std::string(info.param); });

struct StickCase {
  const char* name;
  Kind kind;
  float dame;
  bool burns, freezes;
};

class ArrowStickTest : public BeamsTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(ArrowStickTest, StuckArrowScoresOnceRidesWithItsLimbAndOutlivesItsLifeTime) {
  const StickCase& c = GetParam();
  StartRun();
  BodyPart* thigh = Part("right_thigh");
  const float before = damageScore();
  engine::GameObject* g = Throw(c.kind, At(thigh) + engine::Vec2{-2.5f, 0}, At(thigh), 25);
  ASSERT_TRUE(g);
  auto* arrow = g->GetComponent<Arrow>();
  // Covering 2.5 units at speed 25 takes about a tenth of a second. The ceiling of 60 frames lets
  // an arrow that misses fail the assertion instead of hanging the test.
  for (int i = 0; i < 60 && !arrow->stuck(); ++i) RunFrames(1);
  ASSERT_TRUE(arrow->stuck());
  // The arrow may meet another limb than the thigh it was aimed at, so the later checks follow
  // whichever part it is parented to.
  BodyPart* in = g->transform().parent() ? g->transform().parent()->gameObject()->GetComponent<BodyPart>() : nullptr;
  ASSERT_TRUE(in) << "the arrow is parented to the limb it hit";
  EXPECT_FLOAT_EQ(damageScore() - before, c.dame);
  // Both timers are compared with the flags of the case, so a plain arrow must start neither, and
  // fire must not freeze nor ice burn.
  EXPECT_EQ(in->remainTimeBurn > 0, c.burns) << c.name;
  EXPECT_EQ(figure().remainTimeFreeze > 0, c.freezes) << c.name;

  // Lift the figure and let it fall: the arrow keeps its place in the limb.
  const engine::Vec3 local = in->transform().InverseTransformPoint(g->transform().position());
  const engine::Vec2 start = g->transform().position().xy();
  figure().TranslationInTeleport({1.5f, 3});
  RunSeconds(1.0);
  // The limb-local point was taken before the lift. Carrying it through the limb's present pose
  // tells where a rigidly attached arrow must be, however the limb has turned in the fall.
  const engine::Vec2 expected = in->transform().TransformPoint(local).xy();
  EXPECT_LT(engine::Vec2::Distance(g->transform().position().xy(), expected), 0.02f);
  EXPECT_GT(engine::Vec2::Distance(g->transform().position().xy(), start), 1.0f) << "it moved with the limb";
  RunSeconds(4);
  EXPECT_TRUE(g->activeSelf()) << "a stuck arrow stays in the limb for the run";
  EXPECT_FLOAT_EQ(damageScore() - before, c.dame) << "one arrow, one score";
}

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowStickTest,
                         ::testing::Values(StickCase{"Arrow", Kind::BowBullet, 11, false, false},
                                           StickCase{"FireArrow", Kind::FireBowBullet, 15, true, false},
                                           StickCase{"IceArrow", Kind::IceBowBullet, 11, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GlanceCase {
  const char* name;
  float headingDegrees;
};

class ArrowGlanceTest : public BeamsTest, public ::testing::WithParamInterface<GlanceCase> {};

TEST_P(ArrowGlanceTest, AnArrowMeetingAWallBouncesBackTumblingAndReturnsToItsPool) {
  const GlanceCase& c = GetParam();
  // A fixed seed makes whatever the engine's generator draws during the bounce repeat from run to
  // run.
  engine::Random::Seed(5);
  // A wall well away from the figure, the arrow flying into its left face.
  engine::Vec2 wall = Figure() + engine::Vec2{-8, 3};
  Box(wall, {0.5f, 4}, "Untagged");
  const float rad = c.headingDegrees * 3.14159265f / 180;
  const engine::Vec2 heading{std::cos(rad), std::sin(rad)};
  // At a bow's speed the arrow's middle is still outside the wall when its tip reports the contact.
  engine::GameObject* g = Throw(Kind::BowBullet, wall - heading * 2.5f, wall, 18);
  auto* rb = g->GetComponent<engine::Rigidbody2D>();
  int hits0 = ActiveFromPool(Kind::BowHit);
  // The arrow starts out flying right, so the first frame without rightward speed marks the
  // bounce.
  for (int i = 0; i < 60 && rb->velocity().x > 0; ++i) RunFrames(1);
  ASSERT_LT(rb->velocity().x, 0) << "reflected off the wall's face";
  EXPECT_FALSE(g->GetComponent<Arrow>()->stuck());
  EXPECT_FLOAT_EQ(rb->gravityScale(), 1);
  EXPECT_FALSE(rb->freezeRotation()) << "it tumbles";
  // Half of the thrown speed of 18 has to survive the bounce.
  EXPECT_GE(rb->velocity().Length(), 9.0f);
  EXPECT_EQ(ActiveFromPool(Kind::BowHit), hits0 + 1) << "a puff where it struck";
  EXPECT_TRUE(std::signbit(rb->velocity().y) == std::signbit(heading.y) || std::fabs(heading.y) < 1e-3f)
      << "the bounce keeps the climb";
  // The two waits bracket the return: 1.4 s is short of the earliest moment, and 1.4 + 0.7 = 2.1 s
  // is past the latest.
  RunSeconds(1.4);
  EXPECT_TRUE(g->activeSelf());
  RunSeconds(0.7);
  EXPECT_FALSE(g->activeSelf()) << "back in its pool 1.5 to 2 s after the bounce";
}

INSTANTIATE_TEST_SUITE_P(Headings, ArrowGlanceTest,
                         ::testing::Values(GlanceCase{"Level", 0}, GlanceCase{"Climbing", 30}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wftest
