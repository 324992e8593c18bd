// A run on every catalogued map with every vehicle, end to end on the virtual clock and with no placed
// props: a quarter push already breaks a bone, half a push two, a full push three, and the rider never
// leaves the map's bounds however the map's own hazards throw it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "game_fixture.h"
#include "run/character_statistics.h"

using Wreckfall::Environment::MapManager;

namespace {

// Plays each combination of map, vehicle and push force as a separate test. AllRuns builds the
// cases and the parameterised suite hands them over one at a time. A case selects its map and
// vehicle before the scene loads, pushes, then steps frame by frame, sampling the rider's
// position, until the count of completed runs rises. Score and broken bones are judged only after
// that.
struct RunCase {
  const char* map;
  const char* vehicle;
  float force;
};

class MapRunTest : public wftest::PlayingSceneTest, public ::testing::WithParamInterface<RunCase> {
 protected:
  void AfterInit() override {
    // Must be set before the base set-up runs: the test loads the scene itself, once the case's
    // map and vehicle are selected.
    loadScene = false;
    PlayingSceneTest::AfterInit();
  }
};

TEST_P(MapRunTest, RunEndsInsideTheMapWithAScore) {
  const RunCase& c = GetParam();
  MapManager::itemListReader().SetActiveID(c.map);
  Wreckfall::Character::VehicleManager::itemListReader().SetActiveID(c.vehicle);
  LoadPlayingScene();
  ASSERT_EQ(MapManager::currentMapID(), c.map);
  ASSERT_TRUE(body());
  engine::GameObject* block = MapManager::currentMap()->FindChild("Block");
  ASSERT_TRUE(block);
  // The box starts as a point on the first child, not at the world origin, which would otherwise
  // be counted as part of the map.
  engine::Bounds bounds{block->transform().GetChild(0)->position().xy(), {}};
  for (engine::Transform* t : block->transform().children()) bounds.Encapsulate(t->position().xy());

  manager().Push(c.force);
  engine::Vec2 lowest{0, 1e9f};
  bool inside = true;
  bool done = false;
  int before = manager().completedRuns();
  // The deadline makes a run that never ends fail the assertion below instead of looping for ever.
  double end = engine::Time::time() + 90;
  while (!done && engine::Time::time() < end) {
    RunFrames(1);
    // Frames in which the body or its centre is absent are skipped, so they neither fail the
    // bounds check nor move the lowest point.
    if (auto* b = body(); b && b->GetTransformCenter()) {
      engine::Vec2 p = b->GetTransformCenter()->position().xy();
      inside = inside && bounds.Contains(p);
      if (p.y < lowest.y) lowest = p;
    }
    done = manager().completedRuns() > before;
  }
  ASSERT_TRUE(done) << "the run ends by itself";
  auto* s = manager().characterStatistics();
  ASSERT_TRUE(s);
  std::printf("[ run ] %s %-12s force %.1f: total %5d bones %2d parts %d spins %d props %.0f time %.1f lowest (%.0f, %.0f)\n",
              c.map, c.vehicle, c.force, s->totalScore(), s->boneBroken(), s->vehiclePartBroken(), s->GetSpinCount(),
              s->dameFromProps(), s->totalTime(), lowest.x, lowest.y);
  EXPECT_TRUE(inside) << "the rider stayed inside the map's bounds";
  EXPECT_GT(s->totalScore(), 0);
  // Force 0.25 asks for 1 bone, 0.5 for 2 and 1.0 for 3.
  const int wanted = c.force >= 1 ? 3 : c.force >= 0.5f ? 2 : 1;
  EXPECT_GE(s->boneBroken(), wanted) << "every push on the meter is worth taking";
}

const char* const kMaps[] = {"map001", "map002", "map003", "map004", "map005", "map006", "map007", "map008"};

std::vector<RunCase> AllRuns() {
  std::vector<RunCase> runs;
  for (const char* map : kMaps)
    for (const char* vehicle : {"default", "bicycle", "rocket_sled"})
      for (float force : {0.25f, 0.5f, 1.0f}) runs.push_back({map, vehicle, force});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Maps, MapRunTest, ::testing::ValuesIn(AllRuns()),
                         [](const auto& info) {
                           // GoogleTest wants unique names of letters, digits and underscores, so
                           // the force becomes a word: map001_bicycle_half rather than one with
                           // 0.5 in it.
                           return std::string(info.param.map) + "_" + info.param.vehicle + "_" +
                                  (info.param.force >= 1 ? "full" : info.param.force >= 0.5f ? "half" : "quarter");
                         });

}  // namespace
