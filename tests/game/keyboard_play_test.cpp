// Desktop keys through the engine's input queue, as the window delivers them: Space holds and releases
// the push meter, arrows switch poses, Esc closes the topmost dialog, a tab panel, or opens the pause
// dialog, Enter starts the highlighted map on the home screen; a held mouse owns the meter.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "run/dismount_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "ui/pause_dialog.h"
#include "ui/ui_game_play_manager.h"
#include "ui/ui_manager.h"
#include "ui_screen_fixture.h"

using namespace Wreckfall;
using engine::KeyCode;
using Phase = Game::DismountManager::DismountPhase;

namespace {

// Each test starts in the playing scene before the push. Keys go in through the engine's input
// queue and frames are run so the game can react, after which the tests read the run's phase, the
// widgets and the time scale.
class KeyboardTest : public wftest::GameScreenTest {
 protected:
  void AfterInit() override {
    GameScreenTest::AfterInit();
    OpenScene("PlayingScene");
  }
  // At least one frame must run between down and up for the game to see the key held, and one more
  // after it to handle the release.
  void Key(KeyCode k, int framesHeld = 1) {
    engine::Input::InjectKeyDown(k);
    RunFrames(framesHeld);
    engine::Input::InjectKeyUp(k);
    RunFrames(1);
  }
  // Looked up at each call, so no reference is kept across a change of scene. The instance must
  // exist.
  Game::DismountManager& manager() { return *Game::DismountManager::instance(); }
  static float Meter() { return AnyWidget("forceSliderInStart")->GetComponent<engine::Image>()->fillAmount; }
};

TEST_F(KeyboardTest, SpaceHoldsTheMeterAndReleasePushesWithWhatItShows) {
  engine::Input::InjectKeyDown(KeyCode::Space);
  RunSeconds(0.3);
  EXPECT_GT(Meter(), 0.3f) << "the meter swings while Space is held";
  EXPECT_EQ(manager().dismountPhase, Phase::READY);
  // Read before the key goes up. The meter may still move in the frame that handles the release,
  // which the 0.05 tolerance below allows for.
  float shown = Meter();
  engine::Input::InjectKeyUp(KeyCode::Space);
  RunFrames(1);
  EXPECT_EQ(manager().dismountPhase, Phase::PLAYING);
  EXPECT_NEAR(UI::UIGamePlayManager::instance()->forceNormalized, shown, 0.05f);
  Key(KeyCode::Space, 10);  // during the run Space does nothing
  EXPECT_EQ(manager().dismountPhase, Phase::PLAYING);
}

TEST_F(KeyboardTest, SpaceBesideAHeldMouseMakesNoSecondPush) {
  // The mouse takes the meter first, so the Space release must leave the phase at READY and only
  // the mouse release may push.
  PressOn("bt_start");
  engine::Input::InjectKeyDown(KeyCode::Space);
  RunSeconds(0.2);
  engine::Input::InjectKeyUp(KeyCode::Space);
  RunFrames(1);
  EXPECT_EQ(manager().dismountPhase, Phase::READY) << "the mouse still holds the meter";
  Release();
  EXPECT_EQ(manager().dismountPhase, Phase::PLAYING);
}

TEST_F(KeyboardTest, ArrowsSwitchPosesBeforeThePushOnly) {
  Character::Vehicle* vehicle = Character::VehicleManager::currentVechicle();
  ASSERT_NE(vehicle, nullptr);
  // With a single pose, Right would have nowhere to go and the inequality below could not hold.
  ASSERT_GE(vehicle->poses.size(), 2u) << "the default vehicle has poses to choose from";
  int before = vehicle->poseIndex;
  Key(KeyCode::Right);
  // The vehicle is fetched again after each key, so the test does not depend on the old pointer
  // outliving a pose switch.
  vehicle = Character::VehicleManager::currentVechicle();
  int afterNext = vehicle->poseIndex;
  EXPECT_NE(afterNext, before) << "Right moves to the next pushable part";
  Key(KeyCode::Left);
  EXPECT_EQ(Character::VehicleManager::currentVechicle()->poseIndex, before);
  UI::UIGamePlayManager::instance()->PushWith(0.5f);
  RunFrames(2);
  // The reference index is taken after the push, so the last check sees only what the arrow key
  // did during the run.
  int during = Character::VehicleManager::currentVechicle()->poseIndex;
  Key(KeyCode::Right);
  EXPECT_EQ(Character::VehicleManager::currentVechicle()->poseIndex, during);
}

TEST_F(KeyboardTest, EscapeOpensPauseThenClosesTheTopmostDialogFirst) {
  UI::UIGamePlayManager::instance()->PushWith(1.0f);
  RunSeconds(0.5);
  Key(KeyCode::Escape);
  ASSERT_NE(UI::PauseDialog::current(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The settings open on top of the pause dialog, making two layers. Each Escape may remove just
  // one: first the settings with the game still paused, then the pause dialog, which restores the
  // time scale to 1.
  UI::UIManager::ShowSettingDialog();
  RunFrames(1);
  Key(KeyCode::Escape);
  RunFrames(1);
  EXPECT_EQ(Widget("SettingDialog"), nullptr) << "Esc closes the settings first";
  EXPECT_NE(UI::PauseDialog::current(), nullptr);
  Key(KeyCode::Escape);
  RunFrames(1);
  EXPECT_EQ(UI::PauseDialog::current(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1) << "closing the pause dialog resumes";
  EXPECT_EQ(manager().dismountPhase, Phase::PLAYING);
}

TEST_F(KeyboardTest, EscapeClosesAnOpenTabPanelBeforePausing) {
  RunFrames(2);
  ASSERT_NE(Widget("PopupPropSelect"), nullptr) << "the props panel is open at the start";
  Key(KeyCode::Escape);
  RunFrames(1);
  EXPECT_EQ(Widget("PopupPropSelect"), nullptr);
  // One press must do one thing: the Escape that closes the panel may not also open the pause
  // dialog.
  EXPECT_EQ(UI::PauseDialog::current(), nullptr);
}

TEST_F(KeyboardTest, EnterStartsTheHighlightedMapOnTheHomeScreen) {
  // Replaces the playing scene that AfterInit opened, so finding that scene active at the end
  // proves that Enter started it.
  OpenScene("HomeScene");
  ASSERT_NE(Widget("HomeScreen"), nullptr);
  Key(KeyCode::Return);
  RunSeconds(1.5);
  EXPECT_EQ(engine::SceneManager::activeScene()->name(), "PlayingScene");
}

}  // namespace
