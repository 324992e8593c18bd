// TNT and the crate of TNT on test_plain, placed from their real templates and stepped on the virtual clock.
#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "explosives_fixture.h"
#include "props/explosives/hard_tnt.h"
#include "props/explosives/tnt.h"
#include "props/explosives/vexo_tnt.h"

namespace wftest {
namespace {

using Wreckfall::Environment::Obstacles::HardTnt;
using Wreckfall::Environment::Obstacles::TNT;

// In the rider's path a little after the push: the torso passes here at about 28 m/s.
constexpr engine::Vec2 kInPath{10, 1.8f};

// The run starts in both cases. propsAwake only decides whether Push also calls
// PropBase::ActiveProp, so in the BeforeThePush row the rider still goes through the box, and it
// must stay whole and score 0.
struct TouchCase {
  const char* name;
  bool propsAwake;
  bool explodes;
  float score;
};

// WithParamInterface rather than TestWithParam, because ExplosivesTest already brings in the gtest
// Test base and a second one would be ambiguous.
class TntTouchTest : public ExplosivesTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TntTouchTest, ARiderGoingThroughSetsItOffOnlyOnceThePropsAreAwake) {
  const TouchCase& c = GetParam();
  engine::GameObject* g = Place("TNT", kInPath);
  TNT* tnt = g->GetComponent<TNT>();
  ASSERT_TRUE(tnt && tnt->ps && tnt->tnt && tnt->collider2d);
  Push(1.0f, c.propsAwake);
  // Long enough for the rider to reach x = 10, yet short enough that a TNT that blew is not hidden
  // again, since the checks below still read its particles.
  RunSeconds(0.9);
  EXPECT_EQ(tnt->hasExplode, c.explodes);
  EXPECT_FLOAT_EQ(PropScore(), c.score);
  EXPECT_EQ(tnt->tnt->activeSelf(), !c.explodes) << "the box is hidden once it blew";
  EXPECT_EQ(tnt->collider2d->enabled(), !c.explodes);
  if (c.explodes) {
    EXPECT_GT(tnt->ps->particleCount(), 0) << "the blast is still on screen";
  }
  if (c.explodes) {
    // This is when the wait begins, not the moment of the blast, which came somewhere in the 0.9 s
    // above. The gap measured below is therefore shorter than the real delay, and only its upper
    // bound can be checked.
    double blast = engine::Time::time();
    double gone = RunUntil([&] { return !g->activeSelf(); }, 2.0);
    ASSERT_GT(gone, 0) << "the spent TNT goes a second after its blast";
    EXPECT_LT(gone - blast, TNT::kHideDelay + kFrameSlack);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TntTouchTest,
                         ::testing::Values(TouchCase{"BeforeThePush", false, false, 0},
                                           TouchCase{"AfterThePush", true, true, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplosivesTest, TwoTouchingTntsPushAndScoreOnceAndTheNeighbourBlowsAFifthOfASecondLater) {
  TNT* first = Place("TNT", kInPath)->GetComponent<TNT>();
  TNT* neighbour = Place("TNT", kInPath + engine::Vec2{0.9f, 0})->GetComponent<TNT>();
  Push();
  // RunUntil tests the condition after each frame, so t0 and t1 are both seen a little late;
  // kFrameSlack allows for that in the comparison of the two.
  double t0 = RunUntil([&] { return first->hasExplode; }, 2.0);
  ASSERT_GT(t0, 0);
  EXPECT_FALSE(neighbour->hasExplode);
  // The touching limb was thrown back hard and drags the body with it (it came at about 28 m/s).
  RunSeconds(0.1);
  // Taken 0.1 s after the first blast and before the neighbour's at 0.2 s, so this speed shows the
  // effect of the first blast alone.
  engine::Vec2 torso = body()->parts().at("vertebra_2")->rb2->velocity();
  EXPECT_FALSE(neighbour->hasExplode);
  double t1 = RunUntil([&] { return neighbour->hasExplode; }, 1.0);
  ASSERT_GT(t1, 0);
  EXPECT_NEAR(t1 - t0, TNT::kChainDelay, kFrameSlack);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(PropScore(), 45) << "the chained blast scores nothing";
  EXPECT_FALSE(neighbour->tnt->activeSelf());
  EXPECT_LT(torso.x, 15) << "the rider no longer flies on at full speed";
}

// A probe flies into a crate floating in empty, weightless space; the crate's threshold is its template's.
struct HitCase {
  const char* name;
  // A crate with minExplodeForce 10 would be hit at 20 in the 2.0 row, below the 22 that crate
  // contents need, and at 22.2 in the 2.22 row, just above it.
  float speedOverThreshold;  // times minExplodeForce (crate contents need 2.2 times)
  bool fromCrateContents;
  bool explodes;
};

class HardTntHitTest : public ExplosivesTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HardTntHitTest, GoesOffAFiftiethOfASecondAfterAHitHarderThanItsThreshold) {
  const HitCase& c = GetParam();
  // Without gravity the crate stays at y = 12, level with the probe, and the probe meets it at the
  // speed it was given.
  engine::Physics2D::SetGravity({0, 0});
  engine::GameObject* g = Place("HardTnt", {0, 12});
  HardTnt* crate = g->GetComponent<HardTnt>();
  ASSERT_TRUE(crate && crate->rb2 && crate->tnt);
  ASSERT_GT(crate->minExplodeForce, 0);
  float speed = crate->minExplodeForce * c.speedOverThreshold;
  Probe({-3, 12}, {speed, 0}, c.fromCrateContents ? "TntContain" : "Untagged", false);
  double hit = RunUntil([&] { return crate->hasExplode; }, 1.0);
  if (!c.explodes) {
    // RunUntil returns -1 when time runs out, so a negative value means the crate was never set
    // off.
    EXPECT_LT(hit, 0);
    // A further second, far longer than the fuse, would bring out a blast that came late.
    RunSeconds(1.0);
    EXPECT_TRUE(crate->tnt->activeSelf());
    EXPECT_TRUE(g->activeSelf());
  } else {
    ASSERT_GT(hit, 0);
    // hasExplode turns true at the hit while the box is hidden only at the blast, so the time
    // between these two changes is the fuse itself.
    EXPECT_TRUE(crate->tnt->activeSelf()) << "the fuse burns first";
    double blast = RunUntil([&] { return !crate->tnt->activeSelf(); }, 1.0);
    ASSERT_GT(blast, 0);
    EXPECT_NEAR(blast - hit, HardTnt::kFuse, kFrameSlack);
    RunSeconds(1.05);
    EXPECT_FALSE(g->activeSelf());
  }
  engine::Physics2D::SetGravity({0, -9.81f});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HardTntHitTest,
    ::testing::Values(HitCase{"ExactlyAtTheThreshold", 1.0f, false, false},
                      HitCase{"JustAbove", 1.01f, false, true},
                      HitCase{"CrateContentsTwiceAsFast", 2.0f, true, false},
                      HitCase{"CrateContentsJustAboveTwoPointTwo", 2.22f, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplosivesTest, AChainShowsTheCratesBlastWithoutSettingItsFuse) {
  TNT* tnt = Place("TNT", kInPath)->GetComponent<TNT>();
  // Hung in the air beside the TNT, out of the rider's way.
  engine::GameObject* g = Place("HardTnt", kInPath + engine::Vec2{2.0f, 0.9f});
  HardTnt* crate = g->GetComponent<HardTnt>();
  // A kinematic body is not moved by gravity or by the blast's push, so the crate is still in its
  // place beside the TNT when the chain reaches it.
  crate->rb2->SetBodyType(engine::RigidbodyType2D::Kinematic);
  Push();
  ASSERT_GT(RunUntil([&] { return tnt->hasExplode; }, 2.0), 0);
  RunSeconds(TNT::kChainDelay + 0.05);
  // These two checks tell a chain from a hit: the box is gone as after any blast, but hasExplode,
  // which a hard hit sets, stays false.
  EXPECT_FALSE(crate->tnt->activeSelf());
  EXPECT_FALSE(crate->hasExplode);
  // The 45 is the TNT's own score; the chained crate adds nothing.
  EXPECT_FLOAT_EQ(PropScore(), 45);
}

}  // namespace
}  // namespace wftest
