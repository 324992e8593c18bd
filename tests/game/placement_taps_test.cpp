// Placing props with the finger: what counts as a tap, the ten-prop limit, the camera limits, overlaps
// with the terrain and with other props, and the remembered set after a demo restart.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/kv_store.h"
#include "placement_fixture.h"
#include "run/dismount_manager.h"

using namespace Wreckfall;
using UI::PopupPropSelect;

namespace {

struct TapCase {
  const char* what;
  int heldFrames;   // frames the finger stays down (90 per second)
  float pan;        // camera travel during the tap, world units
  bool placed;
};

class PlacingTest : public wftest::PlacementTest {};

class TapRuleTest : public wftest::PlacementTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapRuleTest, OnlyAShortStillTapPlacesAndARefusedGestureShowsNothing) {
  const TapCase& c = GetParam();
  engine::Vec2 at = Air();
  TapScreen(ScreenOf(at), c.heldFrames, [&] {
    if (c.pan <= 0) return;
    // Moved by the pan as the camera's floats measure it.
    engine::Vec2 from = popup().cameraPosWhenTouchDown;
    engine::Vec3 p = camera().transform().position();
    p.x = from.x + c.pan;
    while (engine::Vec2::Distance(p.xy(), from) < c.pan) p.x = std::nextafter(p.x, 1e9f);
    camera().transform().SetPosition(p);
  });
  EXPECT_EQ(Placed(), c.placed ? 1 : 0) << c.what;
  EXPECT_EQ(Standing(), c.placed ? 1 : 0) << c.what;
  EXPECT_FALSE(Showing("limitPropText")) << c.what;
  EXPECT_FALSE(Showing("cantPlacedPropText")) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Gestures, TapRuleTest,
                         ::testing::Values(TapCase{"quick tap", 1, 0, true},
                                           TapCase{"held 22 frames (0.244 s)", 22, 0, true},
                                           TapCase{"held 23 frames (0.256 s)", 23, 0, false},
                                           TapCase{"camera moved 0.19", 3, 0.19f, true},
                                           TapCase{"camera moved 0.2", 3, 0.2f, false},
                                           TapCase{"camera moved 0.5", 3, 0.5f, false}));

TEST_F(PlacingTest, TheTapRightAfterAChoicePlacesNothing) {
  ChooseProp("Saw");
  ASSERT_EQ(popup().propHoldingIndex, PopupPropSelect::IndexOf("Saw"));
  RunSeconds(0.2);  // the choice was 0.21 s ago when this tap ends
  TapWorld(Air());
  EXPECT_EQ(Placed(), 0);
  RunSeconds(0.1);
  TapWorld(Air());
  EXPECT_EQ(Placed(), 1);
  EXPECT_EQ(popup().propInMap[0].propIndex, PopupPropSelect::IndexOf("Saw"));
}

TEST_F(PlacingTest, TenPropsStandTheEleventhShowsTheLimit) {
  for (int i = 0; i < 10; ++i) TapWorld(Air(i % 5, i / 5));
  EXPECT_EQ(Placed(), 10);
  EXPECT_EQ(Standing(), 10);
  EXPECT_FALSE(Showing("limitPropText"));
  TapWorld(Air(2, 2));
  EXPECT_EQ(Placed(), 10);
  EXPECT_EQ(Standing(), 10);
  EXPECT_TRUE(Showing("limitPropText"));
  EXPECT_FALSE(Showing("cantPlacedPropText"));
}

// The limit lines themselves count as outside: a tap lands exactly on each one in turn (on the camera's side
// of it, so the camera itself stays inside the limits).
TEST_F(PlacingTest, ATapOnACameraLimitLineCountsAsOutside) {
  auto* zoom = Cinematography::VexoCameraZoom::instance();
  const engine::Vec2 oldX = zoom->limitCameraX, oldY = zoom->limitCameraY;
  const engine::Vec2 c = CameraXY();
  struct Line {
    const char* what;
    engine::Vec2 offset;
  };
  const Line lines[] = {{"left", {-4.5f, 0}}, {"right", {4, 0}}, {"bottom", {4, -2}}, {"top", {4, 2}}};
  for (int k = 0; k < 4; ++k) {
    engine::Vec2 screen = ScreenOf(c + lines[k].offset);
    engine::Vec2 p = WorldOf(screen);
    zoom->limitCameraX = k == 0 ? engine::Vec2{p.x, oldX.y} : k == 1 ? engine::Vec2{oldX.x, p.x} : oldX;
    zoom->limitCameraY = k == 2 ? engine::Vec2{p.y, oldY.y} : k == 3 ? engine::Vec2{oldY.x, p.y} : oldY;
    TapScreen(screen);
    EXPECT_EQ(Placed(), 0) << lines[k].what;
    EXPECT_TRUE(Showing("cantPlacedPropText")) << lines[k].what;
    zoom->limitCameraX = oldX;
    zoom->limitCameraY = oldY;
  }
  TapScreen(ScreenOf(c + lines[1].offset));
  EXPECT_EQ(Placed(), 1) << "inside the limits the same tap places";
  EXPECT_FALSE(Showing("cantPlacedPropText")) << "placing hides the can't-place message";
}

TEST_F(PlacingTest, TerrainAndAnotherPropRefuseThePlaceWithTheMessage) {
  // Deep in the ground, bottom right of the screen, away from every control.
  engine::Vec2 ground = WorldOf({static_cast<float>(screenWidth) - 120, 60});
  TapWorld(ground);
  EXPECT_EQ(Placed(), 0);
  EXPECT_TRUE(Showing("cantPlacedPropText"));

  // A prop, then at once a second one on top of it: the ghost's overlap is asked for the same frame, not
  // from the world's contacts of the last physics step.
  TapWorld(Air());
  ASSERT_EQ(Placed(), 1);
  EXPECT_FALSE(Showing("cantPlacedPropText"));
  TapWorld(Air() + engine::Vec2{0.4f, 0.3f});
  EXPECT_EQ(Placed(), 1);
  EXPECT_EQ(Standing(), 1);
  EXPECT_TRUE(Showing("cantPlacedPropText"));
  // Just clear of it, the same prop fits.
  TapWorld(Air() + engine::Vec2{2.0f, 0});
  EXPECT_EQ(Placed(), 2);
}

TEST_F(PlacingTest, ATapOnTheListOrATabPlacesNothing) {
  TapScreen(CentreOf(Widget("contain")));
  Tap("bt_kit");
  Tap("bt_props");
  EXPECT_EQ(Placed(), 0);
  EXPECT_FALSE(Showing("cantPlacedPropText"));
}

// Trying an item by video before the push restarts the run in demo mode: the props placed so far stand
// again, once each, where they stood.
TEST_F(PlacingTest, ADemoRestartBeforeThePushLeavesExactlyTheSameProps) {
  for (int i = 0; i < 3; ++i) TapWorld(Air(i, 0));
  ASSERT_EQ(Standing(), 3);
  std::vector<engine::Vec2> before;
  for (engine::Transform* t : Game::PropsInMapManager::instance()->transform().children())
    before.push_back(t->position().xy());
  Game::DismountManager::instance()->EnterDemo(std::nullopt, std::nullopt, std::nullopt, std::string("none"));
  RunFrames(2);
  EXPECT_EQ(Standing(), 3);
  EXPECT_EQ(Placed(), 3);
  std::vector<engine::Vec2> after;
  for (engine::Transform* t : Game::PropsInMapManager::instance()->transform().children())
    after.push_back(t->position().xy());
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_LT(engine::Vec2::Distance(after[i], before[i]), 1e-4f) << i;
}

TEST_F(PlacingTest, ClearPropsEmptiesTheMapAndTheRememberedSet) {
  for (int i = 0; i < 2; ++i) TapWorld(Air(i, 0));
  ASSERT_EQ(Standing(), 2);
  Tap("bt_clear_props");
  EXPECT_EQ(Standing(), 0);
  EXPECT_EQ(Placed(), 0);
  TapWorld(Air(3, 0));
  EXPECT_EQ(Standing(), 1);
}

}  // namespace
