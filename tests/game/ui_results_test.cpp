// The results screen after a real run: the count-up from zeros to the run's exact figures over one second
// of real time, the best score, and the two ways on (again, and home through the loading indicator).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "environment/map_manager.h"
#include "run/character_statistics.h"
#include "run/dismount_manager.h"
#include "run/high_score.h"
#include "run/vehicle_manager.h"
#include "ui/loading_indicator.h"
#include "ui_screen_fixture.h"

using namespace Wreckfall;
using Character::StatisticsModule::HighScore;
using Game::DismountManager;

namespace {

class ResultsTest : public wftest::GameScreenTest {
 protected:
  void AfterInit() override {
    GameScreenTest::AfterInit();
    OpenScene("PlayingScene");
  }
  bool HasScreens() { return Widget("bt_start") && AnyWidget("txt_current_score"); }
  DismountManager& manager() { return *DismountManager::instance(); }

  // A full-force push into the map, stopped by the player after a few seconds of crashing.
  const Character::StatisticsModule::CharacterStatistics* CrashAndStop() {
    PressOn("bt_start");
    RunFrames(35);  // the meter at the top
    Release();
    RunSeconds(4);
    Tap("bt_reset");
    return manager().characterStatistics();
  }
  static std::string Times(int score, int count, const char* what) {
    return " " + std::to_string(score) + " (" + std::to_string(count) + " " + what + ")";
  }
};

#define REQUIRE_SCREENS() ASSERT_TRUE(HasScreens()) << "the playing scene has no HUD or results screen"

}  // namespace

TEST_F(ResultsTest, CountsUpFromZerosToTheExactFiguresInOneSecondOfRealTime) {
  REQUIRE_SCREENS();
  const auto* s = CrashAndStop();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(manager().completedRuns(), 1);
  ASSERT_GT(s->totalScore(), 0) << "a full-force crash scores";
  EXPECT_EQ(TextOf("txt_current_score"), "Score : 0");
  EXPECT_EQ(TextOf("txt_bone_breaking"), " 0 (0 times)");
  EXPECT_EQ(TextOf("txt_flip_score"), " 0 (0 rounds)");

  // Slow motion does not slow the count-up: it runs on real time.
  engine::Time::SetTimeScale(0.2f);
  RunSeconds(0.5);
  std::string half = TextOf("txt_current_score");
  EXPECT_NE(half, "Score : 0");
  EXPECT_NE(half, "Score : " + std::to_string(s->totalScore()));
  RunSeconds(0.52);
  EXPECT_EQ(TextOf("txt_current_score"), "Score : " + std::to_string(s->totalScore()));
  EXPECT_EQ(TextOf("txt_bone_breaking"), Times(s->boneBreakingScore(), s->boneBroken(), "times"));
  EXPECT_EQ(TextOf("txt_vehicle_breaking"), Times(s->vehicleBreakingScore(), s->vehiclePartBroken(), "times"));
  EXPECT_EQ(TextOf("txt_flip_score"), Times(s->flipScore(), s->GetSpinCount(), "rounds"));
  EXPECT_EQ(TextOf("txt_damage_score"), " " + std::to_string(static_cast<int>(s->dameFromProps())));
  const std::string& map = Environment::MapManager::currentMapID();
  EXPECT_EQ(HighScore::GetHighScore(map), s->totalScore()) << "the first run on a map sets its best";
  EXPECT_EQ(TextIn("UIComplete", "txt_best_score"), "Best   : " + std::to_string(s->totalScore()));
  engine::Time::SetTimeScale(1);
}

TEST_F(ResultsTest, BestScoreLabelKeepsAHigherEarlierBest) {
  REQUIRE_SCREENS();
  HighScore::UpdateHighScore(Environment::MapManager::currentMapID(), 987654);
  CrashAndStop();
  RunSeconds(1.1);
  EXPECT_EQ(TextIn("UIComplete", "txt_best_score"), "Best   : 987654");
}

TEST_F(ResultsTest, AgainResetsTheRunAndTheHudShowsItsStartView) {
  REQUIRE_SCREENS();
  CrashAndStop();
  RunSeconds(1.1);
  Tap("bt_again");
  RunFrames(2);
  EXPECT_EQ(manager().dismountPhase, DismountManager::DismountPhase::READY);
  EXPECT_FALSE(Widget("UIComplete"));
  EXPECT_TRUE(Widget("Start"));
  EXPECT_FALSE(Widget("Playing"));
  EXPECT_EQ(TextOf("txt_score"), "Score : 0");
  EXPECT_EQ(Widget("forceSliderInStart")->GetComponent<engine::Image>()->fillAmount, 0);
  EXPECT_NE(Character::VehicleManager::currentVechicle(), nullptr) << "a fresh vehicle waits for the push";
  // And it can be pushed again.
  PressOn("bt_start");
  RunFrames(10);
  Release();
  EXPECT_EQ(manager().dismountPhase, DismountManager::DismountPhase::PLAYING);
}

// Watches the loading indicator frame by frame until it has come and gone.
struct IndicatorWatch {
  bool seen = false;
  float highest = 0;
  int framesShown = 0, framesAtTop = 0;
  std::string lastText;
  void Frame() {
    auto* indicator = engine::FindObjectOfType<UI::LoadingIndicator>();
    if (!indicator) return;
    seen = true;
    ++framesShown;
    float fill = indicator->progressImage()->fillAmount;
    if (fill > 0.9f && fill == highest) ++framesAtTop;
    highest = std::max(highest, fill);
    lastText = indicator->progressText()->text;
  }
  bool gone() const { return seen && !engine::FindObjectOfType<UI::LoadingIndicator>(); }
};

TEST_F(ResultsTest, MapGoesHomeThroughTheLoadingIndicatorWhoseBarStopsShortOfFull) {
  REQUIRE_SCREENS();
  CrashAndStop();
  RunSeconds(1.1);
  Tap("bt_map");
  // A scene that takes a second to load, as on a slow phone.
  auto slowLoad = engine::SceneManager::LoadSceneAsync("HomeScene");
  slowLoad->allowSceneActivation = false;
  IndicatorWatch watch;
  for (int frame = 0; frame < 400 && !watch.gone(); ++frame) {
    watch.Frame();
    if (frame == 90) slowLoad->allowSceneActivation = true;
    RunFrames(1);
  }
  ASSERT_TRUE(watch.gone());
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "HomeScene");
  EXPECT_GE(watch.highest, 0.93f);
  EXPECT_LE(watch.highest, 0.99f);
  EXPECT_EQ(watch.lastText, std::to_string(static_cast<int>(watch.highest * 100 + 1e-4f)) + "%");
  EXPECT_GT(watch.framesAtTop, 30) << "the bar waits at its ceiling instead of reaching 100 %";
}

TEST_F(ResultsTest, AQuickLoadDismissesTheIndicatorAfterItsMinimumTime) {
  REQUIRE_SCREENS();
  CrashAndStop();
  RunSeconds(1.1);
  Tap("bt_map");
  IndicatorWatch watch;
  int frames = 0;
  for (; frames < 400 && !watch.gone(); ++frames) {
    watch.Frame();
    RunFrames(1);
  }
  ASSERT_TRUE(watch.gone());
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "HomeScene");
  // 0.3 s at 100 % per 0.5 s: the bar is near 60 % when the new scene is ready and the time is up.
  EXPECT_NEAR(frames, 0.3 * 90, 3);
  EXPECT_NEAR(watch.highest, 0.6f, 0.05f);
}
