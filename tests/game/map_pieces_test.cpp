// The map pieces on the shipped maps, played as a player plays them: the Missile Range's launcher fires
// its three missiles 0, 3 and 6 s after the rider first reaches it, and TNT Alley's rain leaves nothing of
// one run in the next.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "game_fixture.h"
#include "props/explosives/tnt_rain.h"
#include "props/guided/launch_base.h"
#include "run/dismount_lab.h"
#include "ui/ui_complete.h"

using Wreckfall::Environment::MapManager;
using Wreckfall::Environment::Obstacles::LaunchBase;
using Wreckfall::Environment::Obstacles::TntRain;

namespace {

class MapPiecesTest : public wftest::PlayingSceneTest {
 protected:
  void AfterInit() override {
    loadScene = false;
    PlayingSceneTest::AfterInit();
  }
  void Play(const char* map) {
    MapManager::itemListReader().SetActiveID(map);
    LoadPlayingScene();
    ASSERT_EQ(MapManager::currentMapID(), map);
  }
};

TEST_F(MapPiecesTest, MissileRangeLauncherFiresAtTheFirstContactThenThreeAndSixSecondsLater) {
  Play("map005");
  auto* launcher = MapManager::currentMap()->GetComponentInChildren<LaunchBase>();
  ASSERT_TRUE(launcher);
  manager().Push(0.5f);
  std::vector<double> shots;
  double contact = -1;
  int left = launcher->missiles;
  const double end = engine::Time::time() + 14;
  while (engine::Time::time() < end && launcher) {
    RunFrames(1);
    if (contact < 0 && launcher->shooting) contact = engine::Time::time();
    if (launcher->missiles != left) {
      shots.push_back(engine::Time::time());
      left = launcher->missiles;
    }
  }
  ASSERT_GE(contact, 0) << "the rider rolls through the launcher";
  ASSERT_EQ(shots.size(), 3u);
  const double expected[] = {0, 3, 6};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(shots[i] - contact, expected[i], 2.0 / 90) << "shot " << i;
}

// The rain's drops are the TNT boxes that hang straight under the run's container (the map's own TNT sits
// inside the map).
std::vector<engine::Weak<engine::GameObject>> Drops() {
  std::vector<engine::Weak<engine::GameObject>> out;
  engine::Transform* lab = Wreckfall::Game::DismountLab::dismountLab();
  for (engine::GameObject* g : engine::SceneManager::FindAllWithTag("TNT"))
    if (lab && g->transform().parent() == lab) out.push_back(g);
  return out;
}

TEST_F(MapPiecesTest, TntAlleyRainLeavesNoDropOfTheEarlierRunInTheNext) {
  Play("map006");
  ASSERT_TRUE(MapManager::currentMap()->GetComponentInChildren<TntRain>());
  RunSeconds(2);
  EXPECT_FALSE(Drops().empty()) << "it rains before the push";
  manager().Push(1.0f);
  ASSERT_TRUE(RunUntilComplete(90));
  auto* results = Wreckfall::UI::UIComplete::instance();
  ASSERT_TRUE(results && results->gameObject()->activeSelf());
  // Drops of the finished run: whatever fell since the completion cleared the lab is gone too.
  auto earlier = Drops();
  RunSeconds(1);
  for (auto& d : Drops()) earlier.push_back(d);
  results->Replay();  // next run
  RunFrames(3);
  for (auto& d : earlier) EXPECT_FALSE(d.get() && !d.get()->destroyRequested()) << "a drop outlived its run";
  auto* rain = MapManager::currentMap()->GetComponentInChildren<TntRain>();
  ASSERT_TRUE(rain);
  EXPECT_EQ(rain->aliveDrops(), 0) << "the new map's rain starts dry";
  RunSeconds(2);
  EXPECT_GT(rain->aliveDrops(), 0) << "and rains again";
}

}  // namespace
