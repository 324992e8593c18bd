// The HUD of the playing scene driven as a player drives it: the push button held and released through the
// event system, the meter it swings, and the stop button.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "camera/dismounting_camera.h"
#include "engine/core/time.h"
#include "engine/platform/presentation.h"
#include "engine/ui/image.h"
#include "run/dismount_manager.h"
#include "run/props_in_map_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "ui/ui_game_play_manager.h"
#include "ui_screen_fixture.h"

using namespace Wreckfall;
using Game::DismountManager;

namespace {

// These tests play the HUD of PlayingScene with simulated presses, advance the virtual clock frame
// by frame, and then read widgets, vehicle and run manager state. AfterInit opens the scene, so
// each test starts from a run that has not been pushed yet. HoldPush is the usual way into a run:
// it presses, lets the meter swing, notes the fill in heldFill and releases, and the release is
// what starts the run. Tests that watch the meter itself press and release on their own.
class HudTest : public wftest::GameScreenTest {
 protected:
  void AfterInit() override {
    GameScreenTest::AfterInit();
    OpenScene("PlayingScene");
  }
  bool HasHud() { return Widget("bt_start") != nullptr; }
  DismountManager& manager() { return *DismountManager::instance(); }
  // AnyWidget also finds hidden widgets, so the start meter can still be read after the playing
  // view has replaced it. A missing meter gives -1, which no real fill between 0 and 1 can equal.
  static float Fill(const std::string& meter) {
    engine::GameObject* g = AnyWidget(meter);
    return g ? g->GetComponent<engine::Image>()->fillAmount : -1;
  }
  // Frames of the virtual clock in that many seconds.
  static int FramesIn(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under a whole
    // number does not lose one. With frames of 1/90 s, 0.3 s becomes 27.5 and is cut to 27.
    return static_cast<int>(seconds / engine::Engine::Get().options().virtualFrameSeconds + 0.5);
  }
  // Holds the push button for that long (counted from the frame the press lands in) and lets go.
  void HoldPush(double seconds) {
    PressOn("bt_start");
    RunFrames(FramesIn(seconds) - 1);
    // The fill has to be read before the release, because the tests compare it with the force the
    // release hands over.
    heldFill = Fill("forceSliderInStart");
    Release();
  }
  float heldFill = -1;
};

// This is a macro because ASSERT_TRUE only returns from the function it stands in; inside a helper
// the test body would carry on and use missing widgets.
#define REQUIRE_HUD() ASSERT_TRUE(HasHud()) << "the playing scene has no HUD screen"

}  // namespace

TEST_F(HudTest, MeterSwingsUpInPointFourSecondsAndBackInPointEight) {
  REQUIRE_HUD();
  EXPECT_TRUE(Widget("Start"));
  EXPECT_FALSE(Widget("Playing"));
  EXPECT_EQ(TextOf("txt_score"), "Score : 0");
  EXPECT_EQ(Fill("forceSliderInStart"), 0);

  PressOn("bt_start");
  RunFrames(FramesIn(0.2) - 1);
  // The name refers to the 0.8 s cycle, not to the level: halfway up the climb the expected fill
  // is 1 - cos(pi/4), about 0.293.
  float quarter = Fill("forceSliderInStart");
  RunFrames(FramesIn(0.2));
  float top = Fill("forceSliderInStart");
  RunFrames(FramesIn(0.4));
  float bottom = Fill("forceSliderInStart");
  // InSine: slow near 0, fast near 1, so half the time up is well under half the meter.
  EXPECT_NEAR(quarter, 1 - std::cos(0.5f * engine::kPi / 2), 0.005f);
  EXPECT_NEAR(top, 1.0f, 0.005f);
  EXPECT_NEAR(bottom, 0.0f, 0.005f);
  EXPECT_EQ(manager().dismountPhase, DismountManager::DismountPhase::READY) << "holding does not push";
  Release();
}

TEST_F(HudTest, ReleasePushesWithTheForceTheMeterShowsAndFreezesItInTheRun) {
  REQUIRE_HUD();
  HoldPush(0.3);
  auto* hud = UI::UIGamePlayManager::instance();
  ASSERT_EQ(manager().dismountPhase, DismountManager::DismountPhase::PLAYING);
  // 0.3 s is three quarters of the climb, so the fill should be near 1 - cos(67.5 degrees), about
  // 0.62. The bounds rule out an empty or full meter, for which the equalities below would prove
  // little.
  EXPECT_GT(heldFill, 0.2f);
  EXPECT_LT(heldFill, 0.9f);
  EXPECT_FLOAT_EQ(hud->forceNormalized, heldFill);
  EXPECT_FLOAT_EQ(Fill("forceSliderInStart"), heldFill) << "the meter stays where it was let go";
  // The playing view replaces the start view, with the meter frozen at the pushed force.
  EXPECT_FALSE(Widget("Start"));
  EXPECT_TRUE(Widget("Playing"));
  EXPECT_FLOAT_EQ(Fill("forceSliderInGame"), heldFill);
  // A meter still swinging would go through almost two 0.8 s cycles in this time and show another
  // level.
  RunSeconds(1.5);
  EXPECT_FLOAT_EQ(Fill("forceSliderInGame"), heldFill);
}

TEST_F(HudTest, ASecondFingerOnThePushButtonStartsTheMeterFromZeroAgain) {
  REQUIRE_HUD();
  PressOn("bt_start");
  RunFrames(FramesIn(0.3));
  EXPECT_GT(Fill("forceSliderInStart"), 0.5f);
  engine::Input::InjectTouchDown(1, CentreOf(Widget("bt_start")));
  RunFrames(1);
  EXPECT_LT(Fill("forceSliderInStart"), 0.005f);
  RunFrames(FramesIn(0.2));
  // The full 0.2 s runs on top of the frame that took the touch, so this reading lies slightly
  // later in the climb than the one in the first test and is allowed 0.05 instead of 0.005.
  EXPECT_NEAR(Fill("forceSliderInStart"), 1 - std::cos(0.5f * engine::kPi / 2), 0.05f);
  engine::Input::InjectTouchUp(1, CentreOf(Widget("bt_start")));
  Release();
}

TEST_F(HudTest, StopIsIgnoredForHalfASecondAfterThePushThenEndsTheRun) {
  REQUIRE_HUD();
  HoldPush(0.4);
  ASSERT_EQ(manager().dismountPhase, DismountManager::DismountPhase::PLAYING);
  RunSeconds(0.3);
  Tap("bt_reset");
  EXPECT_EQ(manager().completedRuns(), 0) << "0.3 s after the push the stop button is locked";
  EXPECT_TRUE(Widget("Playing"));
  // The two waits add up to at least 0.6 s, which is past the half-second lock.
  RunSeconds(0.3);
  Tap("bt_reset");
  EXPECT_EQ(manager().completedRuns(), 1);
  EXPECT_FALSE(Widget("UIGamePlayManager")) << "the HUD hides when the results open";
  EXPECT_TRUE(Widget("UIComplete"));
  EXPECT_EQ(TextOf("CountdownText"), "");
}

TEST_F(HudTest, KitButtonOnlyWithAUsableKitAndEjectOnlyWhenTheVehicleCanEject) {
  REQUIRE_HUD();
  HoldPush(0.2);
  Character::Vehicle* v = Character::VehicleManager::currentVechicle();
  ASSERT_NE(v, nullptr);
  // Comparing the two booleans checks both directions, so the test holds whichever kind of vehicle
  // is current.
  EXPECT_EQ(Widget("bt_eject") != nullptr, v->IsVehicleEjectable());
  EXPECT_FALSE(Widget("bt_usekit")) << "no kit is chosen on a fresh start";
}

TEST_F(HudTest, TheCountdownDrawsAboveTheTerrain) {
  manager().EnterDemo(std::nullopt, std::string("map002"), std::nullopt, std::nullopt);
  RunFrames(2);
  HoldPush(0.2);
  ASSERT_TRUE(Widget("CountdownText"));
  // The camera held inside map002's rock, so the black terrain fills the screen behind the digit.
  auto* cam = Cinematography::DismountingCamera::instance();
  ASSERT_NE(cam, nullptr);
  cam->vexoBlockCamera = true;
  cam->transform().SetPosition({-10, -40, -10});
  engine::GameObject* label = Widget("CountdownText");
  engine::UI::UpdateLayout();
  engine::Rect r = label->GetComponent<engine::RectTransform>()->screenRect();
  // Counts red and black pixels inside the label's rectangle in a freshly rendered picture. No
  // game frames are run between the two samples, so only the label's text differs.
  auto redPixels = [&] {
    engine::RenderNow();
    engine::FrameCapture f = engine::CaptureFrame();
    int red = 0, black = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        engine::Color32 c = f.At(x, y);
        red += c.r > 180 && c.g < 80 && c.b < 90;
        black += c.r < 30 && c.g < 30 && c.b < 30;
      }
    return std::pair{red, black};
  };
  // The empty label gives the baseline: with no red there beforehand, red found later must come
  // from the digit.
  UI::UIGamePlayManager::instance()->UpdateCountdownText("");
  auto [redBefore, blackBefore] = redPixels();
  ASSERT_EQ(redBefore, 0);
  ASSERT_GT(blackBefore, r.width * r.height * 0.9) << "the terrain covers the digit's place";
  UI::UIGamePlayManager::instance()->UpdateCountdownText("3");
  auto [red, black] = redPixels();
  EXPECT_GT(red, 500) << "the digit shows over the terrain";
}

TEST_F(HudTest, PoseButtonsWalkThePosesClearPropsEmptiesTheMapAndHomeLeaves) {
  REQUIRE_HUD();
  Character::Vehicle* v = Character::VehicleManager::currentVechicle();
  ASSERT_NE(v, nullptr);
  // The steps below rely on exactly two poses: next twice returns to 0, and previous from 0 wraps
  // round to 1.
  ASSERT_EQ(v->poses.size(), 2u);
  ASSERT_EQ(v->pushableRigidbodies.size(), 1u) << "one pushable part per pose";
  ASSERT_EQ(v->poseIndex, 0);
  Tap("bt_next_pose");
  EXPECT_EQ(v->poseIndex, 1);
  EXPECT_TRUE(v->poses[1]->activeSelf());
  Tap("bt_next_pose");
  EXPECT_EQ(v->poseIndex, 0) << "past the last pose comes the first";
  Tap("bt_prev_pose");
  EXPECT_EQ(v->poseIndex, 1);

  auto* registry = Game::PropsInMapManager::instance();
  ASSERT_NE(registry, nullptr);
  for (const char* name : {"placedA", "placedB"}) engine::GameObject::Create(name, &registry->transform());
  ASSERT_EQ(registry->transform().childCount(), 2);
  Tap("bt_clear_props");
  RunFrames(1);
  EXPECT_EQ(registry->transform().childCount(), 0);

  Tap("bt_home");
  RunSeconds(3);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "HomeScene");
}
