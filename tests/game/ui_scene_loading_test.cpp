// Dialogs and scene switches: sort orders handed to dialogs, the limited template loading, the loading
// indicator's routine (its ceiling, its minimum time, its sanitised parameters, its label) and the scene
// load counts kept for the rating prompts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/statistics.h"
#include "engine/core/kv_store.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/configuration_temp_content.h"
#include "framework/settings/game_setting_manager.h"
#include "ui/loading_indicator.h"
#include "ui/scene_manager.h"
#include "ui/ui_manager.h"
#include "ui_screen_fixture.h"

using namespace Wreckfall;

namespace {

// These tests call the dialog, scene and indicator code directly, step frames, and read back sort
// orders, the bar's fill, the label and the load counts. SceneLoadingTest opens HomeScene first,
// so a switch to PlayingScene is visible in the active scene's name. A test that needs the
// indicator to stay up holds back a separate load's activation, and must allow it again before
// waiting for the indicator to go. MissingTemplateTest instead sets up its own content folder
// before the engine starts, to reach the case where a dialog template cannot be found.
class SceneLoadingTest : public wftest::GameScreenTest {
 protected:
  void AfterInit() override {
    GameScreenTest::AfterInit();
    OpenScene("HomeScene");
  }
  // A null dialog or one without a canvas gives -1, so a failed Show call appears as a wrong order
  // instead of a crash.
  static int SortOrderOf(engine::GameObject* dialog) {
    auto* c = dialog ? dialog->GetComponent<engine::Canvas>() : nullptr;
    return c ? c->sortingOrder : -1;
  }
  // Runs frames until the indicator has come and gone, returning how many ran.
  int RunUntilIndicatorGone(int maxFrames = 600) {
    // The check comes before the frame, so an indicator that is already gone returns 0. A result
    // of maxFrames means it was still there when the limit ran out.
    for (int f = 0; f < maxFrames; ++f) {
      if (!engine::FindObjectOfType<UI::LoadingIndicator>()) return f;
      RunFrames(1);
    }
    return maxFrames;
  }
  static float IndicatorFill() {
    auto* li = engine::FindObjectOfType<UI::LoadingIndicator>();
    return li ? li->progressImage()->fillAmount : -1;
  }
};

}  // namespace

TEST_F(SceneLoadingTest, DialogsStackUpwardAndTheOrderRestartsWithEachScene) {
  engine::GameObject* box = UI::UIManager::ShowMsgBox();
  engine::GameObject* settings = UI::UIManager::ShowSettingDialog();
  EXPECT_EQ(SortOrderOf(box), 24576);
  EXPECT_EQ(SortOrderOf(settings), 24577);
  // Opening a scene resets the counter: the pause dialog gets 24576 again although the settings
  // dialog had just received 24577.
  OpenScene("PlayingScene");
  EXPECT_EQ(SortOrderOf(UI::UIManager::ShowPauseDialog()), 24576);
  EXPECT_EQ(SortOrderOf(UI::UIManager::ShowGameOverDialog()), 24577);
  EXPECT_EQ(SortOrderOf(UI::UIManager::ShowRateUsDialog()), 24578);
}

TEST_F(SceneLoadingTest, PauseDialogOpensSettingsAboveItAndCloseButtonsCloseTheirOwnDialog) {
  engine::GameObject* pause = UI::UIManager::ShowPauseDialog();
  ASSERT_NE(pause, nullptr);
  RunFrames(2);
  Tap("bt_settings");
  auto* settings = engine::SceneManager::Find("SettingDialog");
  ASSERT_NE(settings, nullptr) << "the pause dialog's settings button opens the settings dialog";
  EXPECT_EQ(SortOrderOf(settings), 24577);
  RunFrames(2);
  // Both dialogs have a close button; the one on top is hit.
  TapIn("SettingDialog", "bt_close");
  RunFrames(1);
  EXPECT_EQ(engine::SceneManager::Find("SettingDialog"), nullptr);
  EXPECT_NE(engine::SceneManager::Find("PauseDialog"), nullptr);
}

TEST_F(SceneLoadingTest, TheIndicatorRunsOnlyItsFirstLoadAndReportsEachLoad) {
  // The count is taken first and compared later, so the check does not depend on earlier loads.
  int before = Vorlo::Statistics::GetSceneLoadCountInSession("PlayingScene");
  UI::LoadingIndicator* li = UI::UIManager::ShowLoadingIndicator();
  ASSERT_NE(li, nullptr);
  li->LoadScene("PlayingScene", true, 0, 0, 0.5f, 0.3f, nullptr);
  // The second call is ignored because the indicator already has a load, which is why PlayingScene
  // ends up active.
  li->LoadScene("HomeScene", true, 0, 0, 0.5f, 0.3f, nullptr);
  RunUntilIndicatorGone();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "PlayingScene");
  // Only SceneManager.LoadScene reports; the indicator was driven directly here.
  EXPECT_EQ(Vorlo::Statistics::GetSceneLoadCountInSession("PlayingScene"), before);
  UI::SceneManager::LoadWithIndicator("HomeScene");
  UI::SceneManager::LoadWithIndicator("HomeScene");
  // No frame has run since the two calls, so loads are counted when requested, not when finished.
  // The HomeScene opened in AfterInit is not included, or this would be 3.
  EXPECT_EQ(Vorlo::Statistics::GetSceneLoadCountInSession("HomeScene"), 2);
  EXPECT_EQ(Vorlo::Statistics::GetSceneLoadCountInHistory("HomeScene"), 2);
  EXPECT_EQ(Vorlo::Statistics::GetSceneLoadCountInSession("ShopScene"), 0);
}

TEST_F(SceneLoadingTest, EstimatedTimeBelowATenthCountsAsOneAndAHalfSeconds) {
  auto hold = engine::SceneManager::LoadSceneAsync("HomeScene");  // a load that takes its time
  hold->allowSceneActivation = false;
  UI::LoadingIndicator* li = UI::UIManager::ShowLoadingIndicator();
  // The fifth argument is the estimated time and the sixth the minimum time. At 0.75 s the minimum
  // of 0.3 s has passed, so it is the held load that keeps the bar on screen to be measured.
  li->LoadScene("HomeScene", true, 0, 0, 0.0f, 0.3f, nullptr);
  RunSeconds(0.75);
  // 100 % per 1.5 s: half way after 0.75 s.
  EXPECT_NEAR(IndicatorFill(), 0.5f, 0.02f);
  hold->allowSceneActivation = true;
  RunUntilIndicatorGone();
}

TEST_F(SceneLoadingTest, ANegativeMinimumTimeEndsTheIndicatorAsSoonAsTheSceneIsLive) {
  UI::LoadingIndicator* li = UI::UIManager::ShowLoadingIndicator();
  li->LoadScene("PlayingScene", true, 0, 0, 0.5f, -1.0f, nullptr);
  int frames = RunUntilIndicatorGone();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "PlayingScene");
  // A 0.3 s minimum would keep the indicator up for far more frames than this. The bound also
  // catches an indicator that never leaves, since the helper then returns 600.
  EXPECT_LE(frames, 6);
}

TEST_F(SceneLoadingTest, AnIndicatorKeptAfterLoadingWaitsAtItsLastPercentUntilDismissed) {
  bool afterLoading = false;
  // The second argument asks for the indicator, and the false after it keeps the indicator up once
  // the scene has loaded.
  UI::SceneManager::LoadScene("PlayingScene", true, false, 0, 0, 0.5f, 0.3f, [&] {
    afterLoading = engine::SceneManager::activeSceneName() == "PlayingScene";
  });
  RunSeconds(1.5);
  EXPECT_TRUE(afterLoading) << "the action runs once the new scene is live";
  auto* li = engine::FindObjectOfType<UI::LoadingIndicator>();
  ASSERT_NE(li, nullptr);
  float stuck = IndicatorFill();
  // By now both the 0.5 s estimate and the 0.3 s minimum are long past, so a bar that was still
  // moving would change during this wait.
  RunSeconds(0.5);
  EXPECT_EQ(IndicatorFill(), stuck);
  UI::SceneManager::DismissLoadingIndicators();
  RunFrames(1);
  EXPECT_EQ(engine::FindObjectOfType<UI::LoadingIndicator>(), nullptr);
  UI::SceneManager::DismissLoadingIndicators();  // nobody left to hear it
  RunFrames(1);
}

TEST_F(SceneLoadingTest, WithoutTheIndicatorTheActionRunsInTheOldScene) {
  std::string sceneDuringAction;
  UI::SceneManager::LoadScene("PlayingScene", false, true, 0, 0, 0.5f, 0.3f,
                              [&] { sceneDuringAction = engine::SceneManager::activeSceneName(); });
  // Checked before any frame runs: the action is called inside LoadScene, while the switch itself
  // only shows after the next frame.
  EXPECT_EQ(sceneDuringAction, "HomeScene");
  RunFrames(1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "PlayingScene");
  EXPECT_EQ(engine::FindObjectOfType<UI::LoadingIndicator>(), nullptr);
}

TEST_F(SceneLoadingTest, LoadingLabelGainsADotEveryFifthOfARealSecondEvenWhilePaused) {
  UI::LoadingIndicator* li = UI::UIManager::ShowLoadingIndicator();
  ASSERT_NE(li, nullptr);
  engine::Time::SetTimeScale(0);
  // This offset puts the samples at 0.1, 0.3, 0.5, 0.7 and 0.9 s, midway between the label's
  // changes at 0.2, 0.4, 0.6 and 0.8 s, so a frame of rounding cannot alter the result. The fifth
  // sample shows the label starting over after three dots.
  RunSeconds(0.1);
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    seen.push_back(TextOf("txt_loading"));
    RunSeconds(0.2);
  }
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING"}));
}

TEST_F(SceneLoadingTest, SessionsAreCountedOncePerProcessInTheSettingsStore) {
  EXPECT_EQ(Vorlo::Statistics::GetSessionCount(), 1);
  Vorlo::Statistics::ReportSceneLoad("HomeScene");
  EXPECT_EQ(Vorlo::Statistics::GetSessionCount(), 1);
  EXPECT_EQ(engine::KeyValueStore::GetString("GSM_LogKey_Statistics_SessionCount_Total"), "1");
  EXPECT_EQ(engine::KeyValueStore::GetString("GSM_LogKey_Statistics_SceneLoadCount_HomeScene"), "1");
}

// A content root with a scene configuration whose message box template does not exist yet.
class MissingTemplateTest : public wftest::GameScreenTest {
 protected:
  void Configure(engine::EngineOptions& o) override {
    content.Write("scene_config.xml",
                  "<SceneConfig><MsgboxPrefabResourcePath>UI/LateMsgBox</MsgboxPrefabResourcePath></SceneConfig>");
    // The temporary folder comes before the shipped content, so its scene configuration is the one
    // used while everything else still comes from the shipped files.
    o.contentRoots = {content.root(), wftest::ShippedContent()};
  }
  wftest::TempContent content;
};

TEST_F(MissingTemplateTest, ATemplateMissingForTheFirstThreeDialogsIsNeverLoadedLater) {
  // Each failed call uses up one of three tries; after that the missing template is given up for
  // good.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(UI::UIManager::ShowMsgBox(), nullptr);
  EXPECT_EQ(UI::UIManager::tries(), 3);
  // The template turns up afterwards: it is not looked for again.
  content.Write("UI/LateMsgBox.json", "{\"name\": \"Late\", \"components\": [{\"type\": \"Canvas\"}]}");
  // With the cache emptied, a remembered miss cannot explain the null below; only the used-up
  // tries can.
  engine::Templates::ClearCache();
  // Old warnings are dropped so that the message checked below must come from the next call.
  warnings.clear();
  EXPECT_EQ(UI::UIManager::ShowMsgBox(), nullptr);
  EXPECT_TRUE(Logged("Can't load MsgBox prefab."));
  EXPECT_EQ(UI::UIManager::tries(), 3);
  // The other dialogs were found in the first attempt and keep working.
  EXPECT_NE(UI::UIManager::ShowPauseDialog(), nullptr);
}
