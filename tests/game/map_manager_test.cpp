// Loading the chosen map under the run's lab and handing the camera its bounds.
#include <gtest/gtest.h>

#include "camera/vexo_camera_zoom.h"
#include "engine/render/camera.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "game_fixture.h"
#include "map_fixture.h"
#include "run/dismount_lab.h"
#include "run/dismount_manager.h"

using Wreckfall::Cinematography::VexoCameraZoom;
using Wreckfall::Environment::MapManager;

namespace {

// The main camera carries a VexoCameraZoom, whose limits the tests read to see what UpdateMap
// handed over.
class MapManagerTest : public wftest::MapTest {
 protected:
  void AfterInit() override {
    MapTest::AfterInit();
    auto* g = engine::GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->AddComponent<engine::Camera>()->orthographicSize = 8;
    zoom = g->AddComponent<VexoCameraZoom>();
  }
  VexoCameraZoom* zoom = nullptr;
};

// The limits are the smallest and largest coordinates of Block's children: x from -10 (a) to 30
// (b), y from -5 (b) to 12 (a). Block is inactive and sits below Scenery, so it must be found at
// depth and while switched off. The grandchild "deep" ends up at (5, 3), inside the box, and
// changes nothing.
TEST_F(MapManagerTest, BlockMarkersBoundTheCamera) {
  WriteContent("Environment/Maps/boxed", R"({"name": "boxed", "children": [
      {"name": "Scenery", "children": [{"name": "Block", "active": false, "children": [
          {"name": "a", "position": [-10, 12, 0]}, {"name": "b", "position": [30, -5, 0]},
          {"name": "c", "position": [4, 2, 0], "children": [{"name": "deep", "position": [1, 1, 0]}]}]}]}]})");
  MapManager::itemListReader().SetActiveID("boxed");
  // Created before UpdateMap, since the line looked for at the end is logged during the load.
  wftest::InfoLinesOn info;
  ASSERT_TRUE(MapManager::UpdateMap());
  EXPECT_EQ(MapManager::currentMapID(), "boxed");
  EXPECT_EQ(zoom->limitCameraX, engine::Vec2(-10, 30));
  EXPECT_EQ(zoom->limitCameraY, engine::Vec2(-5, 12));
  EXPECT_TRUE(Logged("Loaded map boxed"));
}

TEST_F(MapManagerTest, MapWithoutBoundsLeavesThemAlone) {
  WriteContent("Environment/Maps/open", R"({"name": "open", "children": [{"name": "Block"}]})");
  // A Block without children gives no bounds, so limits set beforehand must survive the load.
  zoom->limitCameraX = {1, 2};
  MapManager::itemListReader().SetActiveID("open");
  ASSERT_TRUE(MapManager::UpdateMap());
  EXPECT_EQ(zoom->limitCameraX, engine::Vec2(1, 2));
}

TEST_F(MapManagerTest, EachLoadReplacesTheMapUnderTheLab) {
  MapManager::itemListReader().SetActiveID("map002");
  ASSERT_TRUE(MapManager::UpdateMap());
  engine::Weak<engine::GameObject> first = MapManager::currentMap();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->transform().parent(), Wreckfall::Game::DismountLab::dismountLab());
  EXPECT_EQ(MapManager::currentMapID(), "map002");
  EXPECT_FALSE(MapManager::isDemoMap());
  EXPECT_EQ(zoom->limitCameraX, engine::Vec2(-29, 133));

  MapManager::itemListReader().SetActiveID("map003");
  ASSERT_TRUE(MapManager::UpdateMap());
  // The old map is checked only after a frame, which gives its destruction time to take effect.
  RunFrames(1);
  EXPECT_FALSE(first) << "the previous map is gone";
  EXPECT_EQ(MapManager::currentMapID(), "map003");
  int maps = 0;  // the lab also holds what the map's pieces pool under it
  for (engine::Transform* c : Wreckfall::Game::DismountLab::dismountLab()->children())
    maps += c->gameObject()->name().rfind("map", 0) == 0;
  EXPECT_EQ(maps, 1);
}

// currentMapID reports the chosen ID even when nothing could be loaded, so the return value or
// currentMap() tells whether a map is there.
TEST_F(MapManagerTest, MissingTemplateLoadsNothing) {
  MapManager::itemListReader().SetActiveID("map999");
  EXPECT_FALSE(MapManager::UpdateMap());
  EXPECT_TRUE(Logged("Couldn't load resources file"));
  EXPECT_FALSE(MapManager::currentMap());
  EXPECT_EQ(MapManager::currentMapID(), "map999");
}

TEST_F(MapManagerTest, DemoMapWinsOverTheChosenOne) {
  auto* g = engine::GameObject::Create("DismountManager");
  auto* manager = g->AddComponent<Wreckfall::Game::DismountManager>();
  manager->demoMap = "map004";
  MapManager::itemListReader().SetActiveID("map002");
  ASSERT_TRUE(MapManager::UpdateMap());
  EXPECT_TRUE(MapManager::isDemoMap());
  EXPECT_EQ(MapManager::currentMapID(), "map004");
  // A blank demoMap counts as none. The load then falls back to map002, which shows that loading
  // the demo map did not overwrite the active ID.
  manager->demoMap = " ";
  ASSERT_TRUE(MapManager::UpdateMap());
  EXPECT_FALSE(MapManager::isDemoMap());
  EXPECT_EQ(MapManager::currentMapID(), "map002");
}

}  // namespace
