// The two drones on test_plain. The gun drone's clip and reload are read off the frames where it fires; the
// scout drone flashes in range and the run it watches scores no prop damage.
#include <gtest/gtest.h>

#include <vector>

#include "creatures_fixture.h"
#include "props/creatures/drone.h"
#include "props/creatures/drone_follow.h"
#include "props/pool_manager.h"
#include "run/character_statistics.h"

using namespace wftest;
using Wreckfall::PoolManager;
using Wreckfall::Environment::Obstacles::Drone;
using Wreckfall::Environment::Obstacles::DroneFollow;

namespace {

// Shared by the tests that need either a resting target or only the push.
class DroneTest : public CreaturesTest {
 protected:
  // Pushes and waits for the figure to come to rest at the end of test_plain's floor.
  void PushAndSettle() {
    PushAndWake();
    RunGame(8.5);
  }
};

TEST_F(DroneTest, GunDroneEmptiesItsClipPausesFourSecondsAndFiresAgain) {
  PushAndSettle();
  const engine::Vec2 rest = Cog();
  engine::GameObject* g = Place("DroneFollow", rest + engine::Vec2{-6, 3});
  auto* drone = g->GetComponent<DroneFollow>();
  ASSERT_TRUE(drone);
  std::vector<double> shotTimes;
  // Counting starts from the present value, so only changes seen by the loop are recorded as
  // shots.
  int last = drone->shots;
  // The loop stops at 26 shots or at 30 s of game time. The checks below read up to index 21,
  // which is why 22 shots are enough.
  while (engine::Time::time() < 30 && shotTimes.size() < 26) {
    RunFrames(1);
    if (drone->shots != last) {
      // Two shots in one frame would share a single time stamp and shift every later index,
      // including the one where the reload is expected.
      ASSERT_EQ(drone->shots, last + 1) << "one bullet at a time";
      last = drone->shots;
      shotTimes.push_back(engine::Time::time());
    }
  }
  ASSERT_GE(shotTimes.size(), 22u) << "it woke, rose and fired through a reload";
  const double step = drone->attackCountDown;
  // Indices 0 to 19 are the first clip of 20 shots, which leaves 19 equal gaps. Times are read
  // once a frame, hence the small tolerance.
  for (size_t i = 1; i < 20; ++i) EXPECT_NEAR(shotTimes[i] - shotTimes[i - 1], step, 0.02) << "shot " << i + 1;
  // The gap between the last shot of one clip and the first of the next may hold an extra firing
  // step besides the reload, so the tolerance is one step wider.
  EXPECT_NEAR(shotTimes[20] - shotTimes[19], DroneFollow::kReloadTime, step + 0.03) << "the reload after the 20th";
  EXPECT_NEAR(shotTimes[21] - shotTimes[20], step, 0.02) << "then the clip again";
  const engine::Template* bullet = PoolManager::instance()->GetPrefabs(PoolManager::PrefabName::DroneBullet);
  ASSERT_TRUE(bullet);
  ASSERT_TRUE(PoolManager::PoolOf(bullet));
  EXPECT_GE(PoolManager::PoolOf(bullet)->totalCount(), 1) << "the shots come from the bullet pool";
}

TEST_F(DroneTest, GunDroneRisesWhenWokenAndNotBeforeThePush) {
  // Only 4 across and 2 up from the body, so distance cannot be what keeps the drone asleep.
  const engine::Vec2 at = Cog() + engine::Vec2{4, 2};
  engine::GameObject* g = Place("DroneFollow", at);
  RunGame(2);
  EXPECT_NEAR(g->transform().position().y, at.y, 1e-3f) << "asleep before the push, the body right beside it";
  EXPECT_EQ(g->transform().rotation(), 0.0f) << "upright";
  PushAndWake();
  RunFrames(3);
  auto* drone = g->GetComponent<DroneFollow>();
  EXPECT_TRUE(drone->isInTriggerTime);
  // Waking has two stages: isInTriggerTime is set within a few frames of the push, and isTrigger
  // must be set once the rise time is over.
  RunGame(DroneFollow::kRiseTime + 0.1);
  EXPECT_TRUE(drone->isTrigger);
}

TEST_F(DroneTest, ScoutDroneOnlyFlashes) {
  engine::GameObject* g = Place("Drone", {128, -66});
  auto* drone = g->GetComponent<Drone>();
  ASSERT_TRUE(drone);
  PushAndWake();
  engine::GameObject* muzzle = g->FindChild("muzzleEF");
  bool flashSeen = false;
  while (engine::Time::time() < 9) {
    RunFrames(1);
    // The result is kept once true, because a single look after the loop could fall between two
    // flashes.
    flashSeen = flashSeen || muzzle->activeSelf();
  }
  EXPECT_TRUE(drone->isTrigger);
  EXPECT_GT(drone->flashes, 3);
  EXPECT_TRUE(flashSeen) << "the flash is shown";
  auto* stats = manager().characterStatistics();
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->dameFromProps(), 0.0f) << "a flash hurts nobody";
}

}  // namespace
