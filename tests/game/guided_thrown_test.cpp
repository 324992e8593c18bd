// The catapult's pooled balls, the ninja's sticky darts, the firework set off by a touch and the map
// launcher's three missiles, each on the real scene with the rider on the start platform.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "guided_fixture.h"
#include "props/guided/catapult_bullet.h"
#include "props/guided/firework_rocket.h"
#include "props/guided/launch_base.h"
#include "props/guided/ninja_dart.h"
#include "props/guided/ninja_dart_bullet.h"
#include "props/pool_manager.h"

using namespace Wreckfall::Environment::Obstacles;
using Wreckfall::PoolManager;

namespace {

// Adds one lookup to the guided-prop fixture. The tests below share its pattern: place or spawn a
// prop, wake the rider with WakeStanding, then advance frames and read the prop's own fields and
// the props score.
class ThrownTest : public wftest::GuidedTest {
 protected:
  // Scans only the root objects, so an effect parented under something else would be missed.
  // Inactive effects and those already marked for destruction are skipped, which lets a null
  // result mean that no hit is showing.
  static engine::GameObject* ActiveHit() {
    // Pooled effects live at the scene root.
    for (engine::GameObject* g : engine::SceneManager::activeScene()->roots())
      if (g->name() == "CatapultHit" && g->activeInHierarchy() && !g->destroyRequested()) return g;
    return nullptr;
  }
};

TEST_F(ThrownTest, CatapultBallOnTheGroundShowsItsHitWhereItLandsAndGoesBackToThePool) {
  WakeStanding();
  const engine::Template* kind = PoolManager::instance()->GetPrefabs(PoolManager::PrefabName::CatapultBullet);
  ASSERT_TRUE(kind);
  engine::GameObject* ball = PoolManager::Spawn(kind);
  ASSERT_TRUE(ball);
  // The position is set before activation, so the ball starts its fall from height 2 at x = -9 and
  // not from wherever the pool left it.
  ball->transform().SetPosition(engine::Vec2{-9, 2});
  ball->SetActive(true);
  // The wait is capped at two seconds of game time, so a ball that never lands fails the next
  // expectation instead of hanging the test.
  double t0 = engine::Time::time();
  while (ball->activeSelf() && engine::Time::time() < t0 + 2) RunFrames(1);
  EXPECT_FALSE(ball->activeSelf()) << "landed and returned";
  engine::GameObject* hit = ActiveHit();
  ASSERT_TRUE(hit) << "a hit effect shows";
  EXPECT_NEAR(hit->transform().position().x, -9, 0.3f);
  EXPECT_NEAR(hit->transform().position().y, 0.2f, 0.4f) << "on the ground where the ball came down";
  EXPECT_EQ(dameFromProps(), 0.0f);
  // Comparing pointers proves reuse: a pool that built a second ball would return another address.
  // This holds only because the first ball has been switched off by now.
  EXPECT_EQ(PoolManager::Spawn(kind), ball) << "the next ball is the same object";
  RunGame(1.5);
  EXPECT_FALSE(ActiveHit()) << "the hit effect goes back to its pool once its particles are done";
}

TEST_F(ThrownTest, CatapultKeepsThrowingAtTheRiderAndEveryBallInALimbScoresFifty) {
  engine::GameObject* prop = Place("Catapult", {7, 4});
  ASSERT_TRUE(prop);
  WakeStanding();
  RunGame(0.4 + 0.2 + 0.6);  // first wait, the arm's swing, the flight
  EXPECT_EQ(dameFromProps(), 50.0f) << "the first ball meets the rider's head";
  EXPECT_FALSE(prop->FindChild("FakeBullet")->activeSelf()) << "the cup is empty until the arm is back";
  engine::GameObject* cup = prop->FindChild("FakeBullet");
  int throws = 0;
  // A throw is counted when the cup goes from full to empty between two frames. The cup is already
  // empty here, so the throw that scored above is not counted again.
  bool loaded = cup->activeSelf();
  // The window is 4 * 1.6 + 0.1 = 6.5 s, while only two further throws are demanded of it.
  const double until = engine::Time::time() + 4 * 1.6 + 0.1;
  while (engine::Time::time() < until) {
    RunFrames(1);
    if (loaded && !cup->activeSelf()) ++throws;
    loaded = cup->activeSelf();
  }
  EXPECT_GE(throws, 2) << "it keeps throwing while the rider is in range";
  const float dame = dameFromProps();
  // Whole multiples such as 100 or 150 pass and 75 fails. The cast drops any fraction before the
  // remainder is taken.
  EXPECT_EQ(static_cast<int>(dame) % 50, 0) << dame;
}

TEST_F(ThrownTest, DartStuckInALimbExplodesThreeSecondsLaterWhereTheLimbWentAndOnlyTheFirstPartScores) {
  engine::GameObject* prop = Place("NinjaDart", {7, 4});
  ASSERT_TRUE(prop);
  auto* ninja = prop->GetComponent<NinjaDart>();
  ASSERT_EQ(ninja->ninjaDartBullets.size(), 3u);
  // This pointer is still read after the explosion, so the test relies on the dart being switched
  // off and not destroyed.
  NinjaDartBullet* dart = ninja->ninjaDartBullets[0].get();
  WakeStanding();
  double t0 = engine::Time::time();
  while (!dart->hitTarget && engine::Time::time() < t0 + 4) RunFrames(1);
  ASSERT_TRUE(dart->hitTarget) << "the first dart sticks";
  const double stuck = engine::Time::time();
  engine::Transform* limb = dart->transform().parent();
  ASSERT_TRUE(limb && limb->gameObject()->GetComponent<Wreckfall::Character::BodyModule::BodyPart>());
  // The offset is in world axes, so a limb that turns carries the dart to a slightly different
  // one. The 0.3 tolerance further down has to cover that.
  const engine::Vec2 offset = dart->transform().position().xy() - limb->position().xy();

  // Throw the limb's body around: the dart goes with it.
  for (auto& [name, part] : body()->parts())
    if (part) if (auto* rb = part->gameObject()->GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({0, 9});
  // Subtracting the current time makes the run end 2.9 s after the dart stuck, however long the
  // steps between took. With the later stop at 3.05 s this pins the explosion to a window of 0.15
  // s.
  RunGame(stuck + 2.9 - engine::Time::time());
  EXPECT_TRUE(dart->gameObject()->activeSelf());
  EXPECT_LT((dart->transform().position().xy() - limb->position().xy() - offset).Length(), 0.3f)
      << "the dart rides in the limb";
  // The score is read just before the blast, so damage from the earlier flight and tumbling stays
  // out of the difference checked below.
  const float before = dameFromProps();
  const engine::Vec2 lastAt = dart->transform().position().xy();
  RunGame(stuck + 3.05 - engine::Time::time());
  EXPECT_FALSE(dart->gameObject()->activeSelf()) << "blown up";
  EXPECT_TRUE(dart->Explosion->activeInHierarchy());
  // The limb may keep moving between the last sample and the blast, hence a wider tolerance than
  // for the riding dart.
  EXPECT_LT((dart->Explosion->transform().position().xy() - lastAt).Length(), 0.6f) << "where the limb went";
  EXPECT_EQ(dameFromProps() - before, 150.0f) << "only the first part in the blast scores";
}

struct ThrowCase {
  const char* what;
  engine::Vec2 r;  // target - dart
};

// Needs no scene, because ThrowVelocity is static and gets everything it uses as arguments.
class DartThrowTable : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(DartThrowTable, ThrowSpeedIsFiniteAndWithinWhatOneStepResolves) {
  const ThrowCase& c = GetParam();
  // The dart starts at {3, 4} and not at the origin, so a result computed from the target's
  // absolute position would miss the direction check.
  const engine::Vec2 v = NinjaDartBullet::ThrowVelocity({3, 4}, engine::Vec2{3, 4} + c.r, 9.81f);
  ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << c.what;
  EXPECT_LE(v.Length(), NinjaDartBullet::kMaxThrowSpeed + 1e-3f) << c.what;
  // At 0.02 s a step, a travel of 0.5 units allows at most 25 units per second.
  EXPECT_LE(v.Length() * 0.02f, 0.5f + 1e-4f) << c.what;
  // A zero offset has no direction to compare, so that case must give exactly zero speed instead.
  if (c.r.Length() > 0) {
    EXPECT_GT(v.Length(), 1.0f) << c.what << ": it is thrown";
    // A dot product of 0.999 between unit vectors leaves about 2.6 degrees of error.
    EXPECT_GT(engine::Vec2::Dot(v.Normalized(), c.r.Normalized()), 0.999f) << c.what << ": at the target";
  } else {
    EXPECT_EQ(v.Length(), 0.0f) << c.what;
  }
}

// The vertical cases have no horizontal distance, or almost none, where dividing by it would give
// an infinite or huge speed. Adding 1e-6 to 3 still changes a float, so "nearly_above" stays
// distinct from "straight_above". Each label also becomes the test's name, so it must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Guided, DartThrowTable,
                         ::testing::Values(ThrowCase{"level", {8, 0}}, ThrowCase{"up_and_across", {6, 5}},
                                           ThrowCase{"straight_above", {0, 6}}, ThrowCase{"straight_below", {0, -6}},
                                           ThrowCase{"nearly_above", {1e-6f, 6}}, ThrowCase{"far", {200, 10}},
                                           ThrowCase{"on_the_dart", {0, 0}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ThrownTest, FireworkTouchedBeforeThePushFliesOnceTheRunIsActive) {
  engine::GameObject* head = body()->GetPart("head");
  ASSERT_TRUE(head);
  const engine::Vec2 above = head->transform().position().xy() + engine::Vec2{0, 0.35f};
  engine::GameObject* prop = Place("FireworkRocket", above);
  ASSERT_TRUE(prop);
  auto* rocket = prop->GetComponent<FireworkRocket>();
  // Taken while the rocket still exists, since the burst is checked after the rocket and its
  // fields are gone.
  engine::Weak<engine::GameObject> effect = rocket->effect;
  RunGame(1.5);
  ASSERT_TRUE(rocket->isLaunched) << "the rider's head set it off";
  EXPECT_FALSE(effect->activeSelf()) << "it waits for the run";

  // Turns false once the rocket is destroyed. The loop tests it before each use of the raw prop
  // pointer, and advances the frame last so that the test always comes first.
  engine::Weak<engine::GameObject> alive(prop);
  const float speed = rocket->speed;  // the rocket is gone by the end
  WakeStanding();
  const float startY = prop->transform().position().y;
  float highest = startY, fastest = 0;
  double t0 = engine::Time::time();
  while (alive && engine::Time::time() < t0 + 4) {
    highest = std::max(highest, prop->transform().position().y);
    fastest = std::max(fastest, prop->GetComponent<engine::Rigidbody2D>()->velocity().y);
    RunFrames(1);
  }
  EXPECT_NEAR(fastest, speed, 0.5f) << "its thrust ran once the run was active";
  EXPECT_GT(highest - startY, 3.0f) << "it flew";
  EXPECT_FALSE(alive) << "and burst";
  EXPECT_TRUE(effect && effect->activeSelf()) << "leaving its burst on screen";
}

TEST_F(ThrownTest, LaunchBaseFiresAtTheFirstContactThenThreeAndSixSecondsLaterAndNeverAgain) {
  const engine::Vec2 rider = aim();
  engine::GameObject* prop = Place("LaunchBase", {rider.x - 1, 0});
  ASSERT_TRUE(prop);
  auto* launcher = prop->GetComponent<LaunchBase>();
  WakeStanding();
  std::vector<double> shots;
  double contact = -1;
  int left = launcher->missiles;
  // The loop runs on to an absolute time of 16 s and does not stop at the third shot, so a fourth
  // change of the count would be recorded and fail the size check.
  while (engine::Time::time() < 16) {
    RunFrames(1);
    // Contact is noted before the missile count is compared, so a shot fired in the same frame
    // gets the same time and a difference of 0.
    if (contact < 0 && launcher->shooting) contact = engine::Time::time();
    if (launcher->missiles != left) {
      shots.push_back(engine::Time::time());
      left = launcher->missiles;
    }
  }
  ASSERT_GE(contact, 0) << "the rider is in the launcher";
  ASSERT_EQ(shots.size(), 3u);
  const double expected[] = {0, 3, 6};
  // The tolerance is 2.0 / 90, about 0.022 s, and each shot is measured from the contact, so
  // errors do not add up from shot to shot.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(shots[i] - contact, expected[i], 2.0 / 90) << "shot " << i;
  EXPECT_EQ(launcher->missiles, 0);
}

}  // namespace
