// The missile launcher and the jet ramp: a wall in the line of fire holds the missile back (it retries
// every 1-1.5 s) but not the jet; a launched missile homes on the rider and blasts it, and one that meets
// nothing blows up alone 3 s after launch.
#include <gtest/gtest.h>

#include <vector>

#include "guided_fixture.h"
#include "props/guided/jet_plane_base.h"
#include "props/guided/jet_plane_bullet.h"
#include "props/guided/missile_bullet.h"
#include "props/guided/missile_prop.h"

using namespace Wreckfall::Environment::Obstacles;

namespace {

class LauncherTest : public wftest::GuidedTest {
 protected:
  // The wall at x = -5 stands between this point and the rider and spans y = -0.8 to 3.2, which
  // covers the line of fire.
  static constexpr engine::Vec2 kLauncherAt{-10, 0};
  // Across the line from the launcher to the standing rider.
  engine::GameObject* WallInTheWay() { return WallAt({-5, 1.2f}, {0.4f, 4}); }
  // A prop without a MissileProp is taken to be a JetPlaneBase, so only these two kinds may be
  // passed in.
  bool Launched(engine::GameObject* prop) {
    if (auto* m = prop->GetComponent<MissileProp>()) return m->missileBullet->isActive;
    return prop->GetComponent<JetPlaneBase>()->jetPlaneBullet->isActive;
  }
};

struct LaunchCase {
  const char* id;
  bool wall;
  bool launchesWithinFirstTry;
};

class LaunchTable : public LauncherTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTable, LaunchesAfterItsDelayUnlessAWallStopsTheMissile) {
  const LaunchCase& c = GetParam();
  engine::GameObject* prop = Place(c.id, kLauncherAt);
  ASSERT_TRUE(prop);
  if (c.wall) WallInTheWay();
  // Longer than the longest launch delay of 1.5 s, so a launcher that did not wait for the run
  // would have fired by now.
  RunGame(2.0);
  EXPECT_FALSE(Launched(prop)) << "props wait for the run";
  WakeStanding();
  RunGame(0.95);
  EXPECT_FALSE(Launched(prop)) << "the first try comes 1-1.5 s after the rider is in range";
  // Together with the 0.95 s above this makes 1.55 s: the first check falls just before the
  // earliest possible try and this one just after the latest, whatever delay was drawn.
  RunGame(0.6);
  EXPECT_EQ(Launched(prop), c.launchesWithinFirstTry) << c.id;
}

INSTANTIATE_TEST_SUITE_P(Guided, LaunchTable,
                         ::testing::Values(LaunchCase{"MissileProp", false, true},
                                           LaunchCase{"MissileProp", true, false},
                                           LaunchCase{"JetPlaneBase", true, true},
                                           LaunchCase{"JetPlaneBase", false, true}),
                         [](const auto& info) {
                           // The wall is part of the name because each id appears twice in the
                           // table and gtest needs unique names.
                           return std::string(info.param.id) + (info.param.wall ? "_behind_a_wall" : "_clear");
                         });

TEST_F(LauncherTest, MissileRetriesEveryOneToOneAndAHalfSecondsBehindAWallThenLaunchesAndBlasts) {
  engine::GameObject* prop = Place("MissileProp", kLauncherAt);
  ASSERT_TRUE(prop);
  auto* launcher = prop->GetComponent<MissileProp>();
  MissileBullet* missile = launcher->missileBullet.get();
  ASSERT_TRUE(missile);
  engine::GameObject* wall = WallInTheWay();
  WakeStanding();

  std::vector<double> retries;
  float before = launcher->delayLaunchTime;
  // The limit is a point on the engine clock, not a span counted from the wake, so the time
  // already spent on loading and set-up comes out of it.
  while (engine::Time::time() < 8.0 + 2.0) {
    RunFrames(1);
    // A retry is seen as a jump of more than 0.5 in delayLaunchTime from one frame to the next.
    // Because before is renewed each frame, small changes cannot add up to a false retry.
    if (launcher->delayLaunchTime > before + 0.5f) retries.push_back(engine::Time::time());
    before = launcher->delayLaunchTime;
  }
  EXPECT_FALSE(missile->isActive);
  ASSERT_GE(retries.size(), 4u);
  for (size_t i = 1; i < retries.size(); ++i) {
    EXPECT_GE(retries[i] - retries[i - 1], 1.0 - 1e-3) << "retry " << i;
    // Retries are noticed only at the end of a frame, so the upper bound gets two frames at 90
    // fps, about 0.022 s.
    EXPECT_LE(retries[i] - retries[i - 1], 1.5 + 2.0 / 90) << "retry " << i;
  }

  wall->SetActive(false);
  // The wait that follows allows 1.6 s, just over the longest gap of 1.5 s between tries, so one
  // full retry fits in wherever the last one fell.
  const double cleared = engine::Time::time();
  while (!missile->isActive && engine::Time::time() < cleared + 1.6) RunFrames(1);
  ASSERT_TRUE(missile->isActive) << "a clear line launches at the next try";
  EXPECT_TRUE(prop->FindChild("trailEffect")->activeInHierarchy()) << "the trail shows in flight";

  const double launched = engine::Time::time();
  while (missile->isAlive && engine::Time::time() < launched + 3.5) RunFrames(1);
  EXPECT_FALSE(missile->isAlive);
  // A missile that missed would also be dead by the end of the loop, since it blows up alone after
  // 3 s. Only a time under 2 s shows that it hit something.
  EXPECT_LT(engine::Time::time() - launched, 2.0) << "it reached the rider, it did not time out";
  EXPECT_FALSE(missile->gameObject()->activeSelf());
  EXPECT_TRUE(missile->explodeEF->activeInHierarchy()) << "the blast stays on screen";
  // 50 for every limb within the blast radius.
  const float dame = dameFromProps();
  // At 50 a limb, 100 means that at least two limbs were caught; the remainder check then rejects
  // a sum such as 120 that whole hits cannot make.
  EXPECT_GE(dame, 100.0f);
  EXPECT_EQ(static_cast<int>(dame) % 50, 0) << dame;
}

TEST_F(LauncherTest, MissileThatMeetsNothingExplodesThreeSecondsAfterLaunchAndPushesNoOne) {
  // High in the sky, far out of the rider's range: nothing launches it but the test, nothing is near.
  engine::GameObject* prop = Place("MissileProp", {60, 30});
  ASSERT_TRUE(prop);
  MissileBullet* missile = prop->GetComponent<MissileProp>()->missileBullet.get();
  WakeStanding();
  RunFrames(2);
  // Called directly, so neither the launcher's range nor its wait between tries plays a part, and
  // the flight time counts from here.
  missile->Launch();
  const double t0 = engine::Time::time();
  struct Sample { double at; bool alive; };
  for (const Sample& s : {Sample{1.0, true}, Sample{2.9, true}, Sample{3.05, false}}) {
    // Each step runs only the time still left up to the sample, about 1.9 s for the second one, so
    // frame rounding does not add up over the three.
    RunGame(t0 + s.at - engine::Time::time());
    EXPECT_EQ(missile->isAlive, s.alive) << "at " << s.at << " s";
    // The expected speed is 1000 * 0.02 = 20, and it must be the same at 1 s and at 2.9 s: the
    // missile neither speeds up nor slows down on the way.
    if (s.alive) EXPECT_NEAR(missile->rb2->velocity().Length(), 1000 * 0.02f, 0.5f) << "at " << s.at << " s";
  }
  EXPECT_FALSE(missile->gameObject()->activeSelf());
  EXPECT_TRUE(missile->explodeEF->activeInHierarchy());
  // dameFromProps gives -1 when there are no statistics, so 0 also proves that a run was being
  // scored.
  EXPECT_EQ(dameFromProps(), 0.0f);
}

}  // namespace
