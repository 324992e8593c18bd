// Lasers and lightning on the real figure: the charred look with the bones showing on every part, the
// laser's 0.3 s spacing, lightning's single score and its kick on every part.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "status_fixture.h"

using namespace Wreckfall;

namespace {

class BeamTest : public wftest::StatusTest {
 protected:
  void SetUp() override {
    StatusTest::SetUp();
    StartRun();
  }
};

// The times in hits must ascend, because the test only runs the clock forward to reach them.
struct LaserCase {
  const char* name;
  std::vector<float> hits;  // seconds after the first
  int scored;               // accepted hits
};

class LaserTest : public BeamTest, public ::testing::WithParamInterface<LaserCase> {};

}  // namespace

TEST_P(LaserTest, HitsCloserThanTheSpacingAreIgnored) {
  const LaserCase& c = GetParam();
  constexpr float kDame = 10;
  const float score0 = damageScore();
  const float t0 = engine::Time::time();
  // Each hit lands on the first frame at or after its time, so the real gaps can be slightly
  // longer than those listed. The cases therefore stay clear of the exact 0.3 s limit.
  for (float at : c.hits) {
    while (engine::Time::time() < t0 + at) RunFrames(1);
    figure().HitByLaserLine(kDame);
  }
  // An accepted laser hit scores its dame on each part, unlike lightning, which scores once for
  // the body.
  const float perHit = kDame * static_cast<float>(AllParts().size());
  EXPECT_FLOAT_EQ(damageScore() - score0, perHit * static_cast<float>(c.scored)) << c.name << ": dame per part";
  for (BodyPart* p : AllParts()) EXPECT_TRUE(p->isBurnBlack) << p->gameObject()->name();
}

// In every_0_2 the hit at 0 counts, 0.2 is too soon, 0.4 counts and 0.6 is only 0.2 s after that,
// giving 2. If ignored hits restarted the spacing, 0.4 would be refused too and the result would
// be 1.
INSTANTIATE_TEST_SUITE_P(Spacing, LaserTest,
                         ::testing::Values(LaserCase{"one", {0}, 1}, LaserCase{"apart_0_2", {0, 0.2f}, 1},
                                           LaserCase{"apart_0_35", {0, 0.35f}, 2},
                                           LaserCase{"every_0_2", {0, 0.2f, 0.4f, 0.6f}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeamTest, TheCharredLookLastsAboutThreeSecondsWithTheBonesShowing) {
  figure().HitByLaserLine(10);
  RunSeconds(0.5);
  for (BodyPart* p : AllParts()) {
    EXPECT_EQ(p->hitSR->color, engine::Color::Black()) << p->gameObject()->name();
    EXPECT_EQ(p->boneSR->color, engine::Color::White()) << p->gameObject()->name();
    EXPECT_TRUE(p->boneShowing && p->boneBroken);
  }
  BodyPart* head = Part("head");
  int breaks = 0;
  head->onBoneBreak.Add([&] { ++breaks; });
  head->AddDameFromProps(20);  // a hit flash would turn the char white
  RunFrames(1);
  head->AddDameFromProps(40);  // a break is not counted while charred
  RunFrames(1);
  EXPECT_EQ(head->hitSR->color, engine::Color::Black()) << "the char stays";
  EXPECT_EQ(breaks, 0);
  RunSeconds(2.7);  // 3.2 s after the hit
  for (BodyPart* p : AllParts()) {
    EXPECT_FALSE(p->isBurnBlack) << p->gameObject()->name();
    EXPECT_FALSE(p->boneShowing || p->boneBroken || p->hitShowing) << p->gameObject()->name();
    EXPECT_EQ(p->hitSR->color.a, 0) << p->gameObject()->name();
    EXPECT_EQ(p->boneSR->color.a, 0) << p->gameObject()->name();
  }
  // The same 20 and 40 that had no visible effect during the char are given again. The break count
  // must go from 0 to 1, which shows that the char held them back and not the amounts.
  head->AddDameFromProps(20);
  RunFrames(1);
  EXPECT_TRUE(head->hitShowing) << "after the char the part flashes again";
  head->AddDameFromProps(40);
  RunFrames(1);
  EXPECT_EQ(breaks, 1) << "and breaks again";
}

TEST_F(BeamTest, ACharDuringAHitFlashDoesNotBlockLaterFlashes) {
  BodyPart* arm = Part("left_upperarm");
  arm->AddDameFromProps(20);
  RunSeconds(0.1);
  ASSERT_TRUE(arm->hitShowing);
  arm->ShowBurnBlack();  // cuts the flash short
  RunSeconds(3.2);
  // The interrupted flash must still clear hitShowing. Left set, it would make the part look as if
  // it were flashing for good.
  EXPECT_FALSE(arm->hitShowing);
  arm->AddDameFromProps(20);
  RunSeconds(0.25);
  EXPECT_GT(arm->hitSR->color.a, 0.9f);
  // Alpha alone would also pass for a leftover black char, so the red channel tells the two apart.
  EXPECT_EQ(arm->hitSR->color.r, 1) << "a white flash";
}

TEST_F(BeamTest, LightningScoresOnceButCharsAndKicksEveryPart) {
  constexpr float kForce = 30, kDame = 29;
  const float score0 = damageScore();
  std::vector<BodyPart*> parts = AllParts();
  std::vector<engine::Vec2> v0;
  std::vector<float> w0;
  for (BodyPart* p : parts) {
    // The figure may already be moving, so the kick is measured as the change from these values.
    // No frame runs between here and the comparison, which keeps gravity and the joints out of it.
    v0.push_back(p->rb2->velocity());
    w0.push_back(p->rb2->angularVelocity());
  }
  figure().HitByLightning(kForce, kDame);
  EXPECT_FLOAT_EQ(damageScore() - score0, kDame) << "dame once, on the first part";
  for (size_t i = 0; i < parts.size(); ++i) {
    const char* name = parts[i]->gameObject()->name().c_str();
    EXPECT_TRUE(parts[i]->isBurnBlack) << name;
    const float dv = (parts[i]->rb2->velocity() - v0[i]).Length();
    EXPECT_GT(dv, 0) << name << " is kicked";
    // An impulse changes velocity by impulse / mass, so a part of mass 2 could gain at most 15.
    // The factor 1.001 allows for float rounding.
    EXPECT_LE(dv, kForce / parts[i]->rb2->mass() * 1.001f) << name << ": at most the whole impulse";
    EXPECT_NE(parts[i]->rb2->angularVelocity(), w0[i]) << name << " is spun";
  }
  // 0.1 s is well inside the laser's 0.3 s spacing, so a shared limit would drop this second
  // strike.
  RunSeconds(0.1);
  figure().HitByLightning(kForce, kDame);
  EXPECT_FLOAT_EQ(damageScore() - score0, 2 * kDame) << "lightning has no spacing of its own";
  RunSeconds(1);
  // Two strong kicks on jointed bodies could make the simulation diverge; a NaN or infinite
  // position would show that.
  for (BodyPart* p : parts) {
    const engine::Vec3 at = p->transform().position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << p->gameObject()->name();
  }
}
