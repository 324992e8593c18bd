// What a player sees on every map: before the push, in every scenery, the vehicle on its start point in the
// middle of the view, solid ground under it and scenery filling the whole screen; mid-crash, the rider and
// the wall it hit in view. With WF_SHOTS_DIR set the frames are also written there as PNG files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/kv_store.h"
#include "engine/platform/presentation.h"
#include "engine/render/camera.h"
#include "environment/background/background_follow.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "game_fixture.h"
#include "run/character_statistics.h"
#include "support/headless_screen.h"

using Wreckfall::Environment::BackGroundFollow;
using Wreckfall::Environment::MapManager;

namespace {

// Small frames keep the test quick; the pictures written for people are full size.
bool Saving() { return std::getenv("WF_SHOTS_DIR") != nullptr; }

class MapScreensTest : public wftest::PlayingSceneTest {
 protected:
  void AfterInit() override {
    loadScene = false;
    PlayingSceneTest::AfterInit();
    wftest::InstallHeadlessScreen(Saving() ? 1280 : 640, Saving() ? 720 : 360);
  }
  // The playing scene of the chosen map and scenery, settled with the camera on the rider.
  void Show(const std::string& map, int scenery) {
    engine::KeyValueStore::SetInt(BackGroundFollow::selectKey, scenery);
    MapManager::itemListReader().SetActiveID(map);
    LoadPlayingScene();
    if (!BackGroundFollow::instance()) {
      auto* g = engine::GameObject::Create("BackGround");
      g->AddComponent<BackGroundFollow>();
    }
    RunSeconds(2);
  }
  static void Save(const engine::FrameCapture&, const std::string& name) {
    const char* dir = std::getenv("WF_SHOTS_DIR");
    if (!dir) return;
    std::filesystem::create_directories(dir);
    engine::SaveScreenshot(std::filesystem::path(dir) / (name + ".png"));
  }
};

TEST_F(MapScreensTest, EveryMapInEverySceneryShowsTheVehicleOnTheGround) {
  Show("map002", 0);
  for (const char* map : {"map001", "map002", "map003", "map004"}) {
    MapManager::itemListReader().SetActiveID(map);
    manager().ResetDismount();
    RunSeconds(2);
    ASSERT_EQ(MapManager::currentMapID(), map);
    for (int scenery = 0; scenery < BackGroundFollow::kEnvironmentCount; ++scenery) {
      SCOPED_TRACE(std::string(map) + " in scenery " + std::to_string(scenery));
      BackGroundFollow::instance()->ChangerBG(scenery);
      RunFrames(2);
      ASSERT_TRUE(vehicle());
      engine::Camera* cam = engine::Camera::main();
      ASSERT_TRUE(cam);
      engine::RenderNow();
      engine::FrameCapture f = engine::CaptureFrame();
      Save(f, std::string(map) + "_env" + std::to_string(scenery));

      // The rider is in the middle half of the view.
      engine::Vec3 rider = cam->WorldToViewportPoint(body()->GetTransformCenter()->position());
      EXPECT_GT(rider.x, 0.25f);
      EXPECT_LT(rider.x, 0.75f);
      EXPECT_GT(rider.y, 0.2f);
      EXPECT_LT(rider.y, 0.8f);
      // Terrain (black) right under the start point.
      engine::Vec3 start = MapManager::currentMap()->FindChild("GroundStartPoint")->transform().position();
      engine::Vec3 ground = cam->WorldToScreenPoint(start + engine::Vec3(0, -0.5f, 0));
      engine::Color32 g = f.At(static_cast<int>(ground.x), static_cast<int>(ground.y));
      EXPECT_LT(g.r + g.g + g.b, 40) << "ground under the start point";
      // No pixel shows the camera's clear colour: the scenery covers the view.
      engine::Color32 clear = engine::Color32::From(cam->backgroundColor);
      int bare = 0;
      for (int y = 0; y < f.height; y += 4)
        for (int x = 0; x < f.width; x += 4) bare += f.At(x, y) == clear ? 1 : 0;
      EXPECT_EQ(bare, 0) << "pixels of the bare clear colour";
    }
  }
}

// The default scenery is laid in tiles (distant mountains, bands of hills); wherever the camera stands, no
// tile boundary shows as a seam: a one-pixel column unlike both its neighbours, running down the view.
TEST_F(MapScreensTest, TheDefaultSceneryShowsNoSeamsBetweenItsTiles) {
  Show("test_plain", 0);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_TRUE(cam);
  auto differ = [](engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  const engine::Vec3 home = cam->transform().position();
  int seams = 0;
  // Tile boundaries lie every 20 m; steps of an odd fraction of a pixel carry them across pixel edges.
  for (float x = 30; x < 72; x += 0.37f)
    for (float y : {2.0f, -25.0f}) {
      cam->transform().SetPosition(engine::Vec3(x, y, home.z));
      engine::RenderNow();
      engine::FrameCapture f = engine::CaptureFrame();
      for (int px = 1; px + 1 < f.width; ++px) {
        int run = 0, longest = 0;
        for (int py = 0; py < f.height; ++py) {
          engine::Color32 l = f.At(px - 1, py), m = f.At(px, py), r = f.At(px + 1, py);
          run = differ(l, r) <= 2 && differ(l, m) >= 3 ? run + 1 : 0;
          longest = std::max(longest, run);
        }
        if (longest < f.height / 8) continue;
        ++seams;
        ADD_FAILURE() << "a seam at pixel column " << px << " with the camera at (" << x << ", " << y << ")";
        Save(f, "seam_" + std::to_string(seams));
      }
    }
  cam->transform().SetPosition(home);
  EXPECT_EQ(seams, 0);
}

// Past a map's edges the player sees rock, never ground ending in mid-air: with the camera dragged to
// each corner of its bounds and zoomed right out, everything beside the bounds (below the roof) and
// everything under them is terrain black.
TEST_F(MapScreensTest, PastEveryMapsEdgesTheViewIsRock) {
  Show("map001", 0);
  for (const auto& id : MapManager::itemListReader().GetIDList()) {
    MapManager::itemListReader().SetActiveID(id);
    manager().ResetDismount();
    RunSeconds(1);
    ASSERT_EQ(MapManager::currentMapID(), id);
    engine::GameObject* block = MapManager::currentMap()->FindChild("Block");
    ASSERT_TRUE(block) << id;
    engine::Bounds bounds{block->transform().GetChild(0)->position().xy(), {}};
    for (engine::Transform* t : block->transform().children()) bounds.Encapsulate(t->position().xy());
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    cam->orthographicSize = 20;  // the zoom-out limit
    const float h = cam->orthographicSize, w = h * cam->aspect();
    for (engine::Vec2 corner : {bounds.min(), bounds.max(), engine::Vec2(bounds.min().x, bounds.max().y),
                                engine::Vec2(bounds.max().x, bounds.min().y)}) {
      engine::Vec3 at = cam->transform().position();
      cam->transform().SetPosition(engine::Vec3(corner, at.z));
      engine::RenderNow();
      engine::FrameCapture f = engine::CaptureFrame();
      Save(f, id + "_edge_" + std::to_string(static_cast<int>(corner.x)) + "_" +
                  std::to_string(static_cast<int>(corner.y)));
      int open = 0;
      for (float y = corner.y - h * 0.98f; y < corner.y + h; y += h / 20)
        for (float x = corner.x - w * 0.98f; x < corner.x + w; x += w / 20) {
          const bool beside = (x < bounds.min().x || x > bounds.max().x) && y < bounds.max().y - 1;
          if (!beside && y >= bounds.min().y) continue;
          engine::Vec3 p = cam->WorldToScreenPoint(engine::Vec3(x, y, 0));
          engine::Color32 c = f.At(static_cast<int>(p.x), static_cast<int>(p.y));
          open += c.r + c.g + c.b < 40 ? 0 : 1;
        }
      EXPECT_EQ(open, 0) << id << ": points past the bounds that show no rock, camera at (" << corner.x << ", "
                         << corner.y << ")";
      cam->transform().SetPosition(at);
    }
  }
}

// Mid-crash: the moment the full push first breaks a bone and, on the ski jump, lands on the spikes.
// On map001 that moment comes on the slope, far from its brick wall; map002 and map004 crash into theirs.
struct CrashCase {
  const char* map;
  bool brickWall;
};
class CrashScreensTest : public MapScreensTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashScreensTest, CameraKeepsTheCrashAndTheBrickWallInView) {
  const std::string map = GetParam().map;
  Show(map, 0);
  manager().Push(1);
  auto stats = [&] { return manager().characterStatistics(); };
  auto crashed = [&] {
    auto* s = stats();
    return s && s->boneBroken() > 0 && (map != "map004" || s->dameFromProps() > 0);
  };
  for (int i = 0; i < 90 * 8 && !crashed(); ++i) RunFrames(1);
  ASSERT_TRUE(crashed()) << "the full push breaks bones";
  RunFrames(4);
  engine::Camera* cam = engine::Camera::main();
  engine::Vec3 rider = cam->WorldToViewportPoint(body()->GetTransformCenter()->position());
  EXPECT_GT(rider.x, 0.1f);
  EXPECT_LT(rider.x, 0.9f);
  EXPECT_GT(rider.y, 0.1f);
  EXPECT_LT(rider.y, 0.9f);
  engine::RenderNow();
  engine::FrameCapture f = engine::CaptureFrame();
  Save(f, map + "_crash");
  if (!GetParam().brickWall) return;
  int brick = 0;
  for (int y = 0; y < f.height; y += 6)
    for (int x = 0; x < f.width; x += 6) {
      engine::Color32 c = f.At(x, y);
      brick += (c.r > 140 && c.r < 190 && c.g > 90 && c.g < 130 && c.b < 80) ? 1 : 0;
    }
  EXPECT_GT(brick, f.width * f.height / 36 / 40) << "the brick wall the rider hit is on screen";
}

INSTANTIATE_TEST_SUITE_P(Maps, CrashScreensTest,
                         ::testing::Values(CrashCase{"map001", false}, CrashCase{"map002", true},
                                           CrashCase{"map004", true}),
                         [](const ::testing::TestParamInfo<CrashCase>& i) { return std::string(i.param.map); });

}  // namespace
