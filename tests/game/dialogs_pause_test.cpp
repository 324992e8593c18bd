// The pause dialog in a real run: the game's time stands still under it (also in slow motion, which then
// carries on for what was left of it), resume gives the time back, restart and home leave it at normal
// speed; the HUD's pause button shows only during the run; the settings dialog's switches.
#include <gtest/gtest.h>

#include "camera/time_variance_agency.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "framework/audio_settings/audio_setting.h"
#include "run/dismount_manager.h"
#include "ui/keyboard_play.h"
#include "ui/pause_dialog.h"
#include "ui/ui_game_play_manager.h"
#include "ui/ui_manager.h"
#include "ui_screen_fixture.h"

using namespace Wreckfall;
using Cinematography::TimeVarianceAgency;
using Phase = Game::DismountManager::DismountPhase;

namespace {

// Drives the real playing scene through its widgets. RunSeconds keeps counting while the time
// scale is 0, so waiting under the dialog ends normally, and engine::Time::time() tells how much
// game time really passed.
class PauseTest : public wftest::GameScreenTest {
 protected:
  // The base set-up must come first, since the scene is opened on top of it. The play manager is
  // checked here because PushAndFly uses its instance without a test.
  void AfterInit() override {
    GameScreenTest::AfterInit();
    OpenScene("PlayingScene");
    ASSERT_NE(UI::UIGamePlayManager::instance(), nullptr);
  }
  Game::DismountManager& manager() { return *Game::DismountManager::instance(); }
  void PushAndFly(double seconds) {
    UI::UIGamePlayManager::instance()->PushWith(1.0f);
    RunSeconds(seconds);
    // A failed ASSERT returns only from this helper, not from the test that called it, so the test
    // would still run on to its own checks.
    ASSERT_EQ(manager().dismountPhase, Phase::PLAYING);
  }
};

TEST_F(PauseTest, HudPauseButtonShowsOnlyDuringTheRunAndStopsTheGamesTime) {
  RunFrames(2);
  EXPECT_EQ(Widget("bt_pause"), nullptr) << "no pause button before the push";
  PushAndFly(1.0);
  ASSERT_NE(Widget("bt_pause"), nullptr);
  Tap("bt_pause");
  ASSERT_NE(UI::PauseDialog::current(), nullptr);
  RunFrames(1);
  EXPECT_EQ(Widget("bt_pause"), nullptr) << "hidden while the dialog is up";

  // Read one frame after the dialog opened, so that the later comparison can be exact.
  float gameTime = engine::Time::time();
  RunSeconds(3.0);
  EXPECT_EQ(engine::Time::time(), gameTime) << "no game time passes under the pause dialog";
  EXPECT_EQ(engine::Time::timeScale(), 0);

  TapIn("PauseDialog", "bt_resume");
  RunFrames(2);
  EXPECT_EQ(UI::PauseDialog::current(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  RunSeconds(1.0);
  // gameTime dates from the pause, so the frames run just after resume count too. The tolerance
  // covers them.
  EXPECT_NEAR(engine::Time::time() - gameTime, 1.0, 0.05);
}

// The slow motion is timed in unscaled seconds: of 1.5 s, 0.5 s are used before the pause and 1 s
// must survive it.
TEST_F(PauseTest, PauseInSlowMotionHoldsItAndResumeFinishesIt) {
  PushAndFly(0.5);
  TimeVarianceAgency::EnterSlowMotionMode(1.5f);
  RunSeconds(0.5);  // 1 s of slow motion left
  ASSERT_TRUE(TimeVarianceAgency::IsInSlowMotionMode());
  ASSERT_NE(UI::UIManager::ShowPauseDialog(), nullptr);
  RunFrames(1);
  float gameTime = engine::Time::time();
  RunSeconds(5.0);  // longer than the slow motion: its end must not start the game under the dialog
  EXPECT_EQ(engine::Time::time(), gameTime);
  EXPECT_EQ(engine::Time::timeScale(), 0);

  UI::PauseDialog::current()->Resume();
  RunFrames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f) << "back in the slow motion it was in";
  // The physics step shrinks with the time scale: 0.004 s of game time at scale 0.2 is one step
  // every 0.02 unscaled seconds.
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.004f);
  // After 0.9 s the remaining second is not yet used up; another 0.2 s brings it to about 1.1 s,
  // past the end.
  RunSeconds(0.9);
  EXPECT_TRUE(TimeVarianceAgency::IsInSlowMotionMode());
  RunSeconds(0.2);
  EXPECT_FALSE(TimeVarianceAgency::IsInSlowMotionMode()) << "the slow motion's last second ran after resume";
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(PauseTest, SlowMotionCannotStartUnderThePauseDialog) {
  PushAndFly(0.5);
  UI::UIManager::ShowPauseDialog();
  // The request is dropped rather than kept for later: the scale stays 0 now, and after resume it
  // is 1, not 0.2.
  TimeVarianceAgency::EnterSlowMotionMode(1.5f);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  UI::PauseDialog::current()->Resume();
  RunFrames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Two time changes are stacked here, slow motion and pause. Restart has to undo both, since
// undoing only the pause would leave the scale at 0.2.
TEST_F(PauseTest, RestartFromSlowMotionGoesBackToTheStartAtNormalSpeed) {
  PushAndFly(0.5);
  TimeVarianceAgency::EnterSlowMotionMode(1.5f);
  UI::UIManager::ShowPauseDialog();
  RunFrames(1);
  TapIn("PauseDialog", "bt_restart");
  RunFrames(2);
  EXPECT_EQ(manager().dismountPhase, Phase::READY);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(UI::PauseDialog::current(), nullptr);
  EXPECT_NE(Widget("bt_start"), nullptr);
}

TEST_F(PauseTest, HomeLeavesThePauseAtNormalSpeed) {
  PushAndFly(0.5);
  UI::UIManager::ShowPauseDialog();
  RunFrames(1);
  TapIn("PauseDialog", "bt_home");
  // The wait leaves time for the scene change, and it passes even though the dialog had stopped
  // the game's time.
  RunSeconds(1.5);
  EXPECT_EQ(engine::SceneManager::activeScene()->name(), "HomeScene");
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(PauseTest, SettingsDialogSwitchesEverySwitch) {
  UI::UIManager::ShowPauseDialog();
  RunFrames(1);
  TapIn("PauseDialog", "bt_settings");
  RunFrames(2);
  ASSERT_NE(Widget("SettingDialog"), nullptr);
  EXPECT_EQ(UI::KeyboardPlay::TopDialog(), Widget("SettingDialog")) << "settings draw above the pause dialog";
  EXPECT_NE(AnyWidget("Row_Analytics"), nullptr) << "the place kept for the analytics switch";
  // Pairs each row with the getter of the setting it switches, so a click is checked against the
  // stored setting as well as the picture. All three settings must be on at the start.
  struct Row {
    const char* name;
    bool (*read)();
  } rows[] = {{"Row_Sound", Vorlo::AudioSetting::IsSoundOn},
              {"Row_Music", Vorlo::AudioSetting::IsMusicOn},
              {"Row_Vibration", Vorlo::AudioSetting::IsVibrationOn}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(row.read());
    engine::GameObject* toggle = Widget(row.name)->FindChild("bt_toggle");
    // Every row has a child named bt_toggle, so the click goes to the centre of this row's own
    // toggle instead of looking the name up.
    engine::Input::InjectClick(CentreOf(toggle));
    RunFrames(3);
    EXPECT_FALSE(row.read());
    EXPECT_TRUE(toggle->FindChild("off")->activeSelf());
  }
  // Full screen starts off, unlike the rows above, so it is tested in the other direction and
  // outside the table.
  engine::GameObject* fullScreen = Widget("Row_FullScreen")->FindChild("bt_toggle");
  EXPECT_FALSE(engine::Screen::fullScreen());
  engine::Input::InjectClick(CentreOf(fullScreen));
  RunFrames(3);
  EXPECT_TRUE(engine::Screen::fullScreen());
  EXPECT_TRUE(fullScreen->FindChild("on")->activeSelf());
  // Full screen belongs to the engine's static screen state, not to the dialog, so it is put back
  // for whatever runs next.
  engine::Screen::SetFullScreen(false);
}

}  // namespace
