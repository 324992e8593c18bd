// A whole run on map001: push, flight, rest, completion by the body-stop watcher or by the stop button,
// and what the player sees and keeps afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/kv_store.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "ads/analytics_logger.h"
#include "engine/ui/text.h"
#include "framework/ads_vardo.h"
#include "framework/economy/wallet_manager.h"
#include "props/prop_base.h"
#include "game_fixture.h"
#include "run/character_statistics.h"
#include "run/dismount_lab.h"
#include "ui/ui_complete.h"
#include "ui/ui_game_play_manager.h"
#include "ui_screen_fixture.h"

using namespace Wreckfall;

namespace {

class RunLifecycleTest : public wftest::PlayingSceneTest {
 protected:
  // Steps frame by frame until the run completes, collecting each new countdown text the HUD shows.
  bool RunCollectingCountdown(double maxSeconds, std::vector<std::string>& texts) {
    auto* hud = UI::UIGamePlayManager::instance();
    int before = manager().completedRuns();
    double end = engine::Time::time() + maxSeconds;
    while (engine::Time::time() < end) {
      RunFrames(1);
      if (!hud->countdownText->text.empty() && (texts.empty() || texts.back() != hud->countdownText->text))
        texts.push_back(hud->countdownText->text);
      if (manager().completedRuns() > before) return true;
    }
    return false;
  }
  // Makes the pushed figure and vehicle hold still where they are.
  void FreezeEverything() {
    for (auto* rb : vehicle()->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(false)) {
      rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
      rb->SetVelocity({0, 0});
      rb->SetAngularVelocity(0);
    }
  }
};

// The same playing scene with the screens on, pressed as a player presses them.
class RunStopButtonTest : public wftest::GameScreenTest {
 protected:
  void AfterInit() override {
    GameScreenTest::AfterInit();
    OpenScene("PlayingScene");
  }
};

}  // namespace

TEST_F(RunLifecycleTest, FullPushCrashesBreaksBonesAndPaysGoldIntoTheSavedWallet) {
  Vorlo::WalletManager::EarnToWallet("gold", 1000);
  int goldBefore = Vorlo::WalletManager::GetInWallet("gold");
  manager().Push(1.0f);
  auto* stats = manager().characterStatistics();
  ASSERT_NE(stats, nullptr);
  std::vector<std::string> texts;
  ASSERT_TRUE(RunCollectingCountdown(90, texts)) << "the watcher ends the run once the body rests";
  EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(manager().completedRuns(), 1);
  // A crash at full speed into the wall breaks bones, and the results show it.
  EXPECT_GE(stats->boneBroken(), 1);
  auto* results = UI::UIComplete::instance();
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->gameObject()->activeSelf());
  EXPECT_FALSE(UI::UIGamePlayManager::instance()->gameObject()->activeSelf());
  EXPECT_EQ(results->shown.totalScore, stats->totalScore());
  EXPECT_EQ(results->shown.boneBroken, stats->boneBroken());
  EXPECT_GE(results->shown.bestScore, stats->totalScore());
  EXPECT_GT(stats->goldEarned(), 0);
  // The lab is gone, and the gold is in the wallet and in the store that outlives the process.
  EXPECT_EQ(Game::DismountLab::dismountLab(), nullptr);
  EXPECT_EQ(vehicle(), nullptr);
  int want = goldBefore + stats->goldEarned() + stats->goldFromInsurance();
  EXPECT_EQ(Vorlo::WalletManager::GetInWallet("gold"), want);
  EXPECT_EQ(engine::KeyValueStore::GetString("GSM_WalletKey_gold"), std::to_string(want));
  // The statistics froze with the completion.
  int total = stats->totalScore();
  float time = stats->totalTime();
  RunSeconds(2);
  EXPECT_EQ(stats->totalScore(), total);
  EXPECT_FLOAT_EQ(stats->totalTime(), time);
}

TEST_F(RunLifecycleTest, BodyRestingFromTheStartCompletesAfterAboutTwelveSeconds) {
  manager().Push(0.0f);
  FreezeEverything();
  float pushed = engine::Time::time();
  std::vector<std::string> texts;
  ASSERT_TRUE(RunCollectingCountdown(30, texts));
  float waited = engine::Time::time() - pushed - 1.0f;  // the watcher starts 1 s after the push
  EXPECT_NEAR(waited, 12.0f, 0.1f);
  EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(UI::UIGamePlayManager::instance()->countdownText->text, "");
}

// The watcher looks every third frame and measures three frames of travel over one frame's time; three
// frames hold one or two 0.02 s physics steps, so a centre gliding at u reads 1.8u or 3.6u. Its first look always reads rest (nothing has moved yet); from then on,
// rest is anything under 25 times the rest speed, until one look reads faster. The rest speed starts at
// 0.02 and grows ×1.034 per second of the watcher's life.
TEST_F(RunLifecycleTest, RestJitterBandAndGrowingThreshold) {
  struct Case {
    const char* what;
    float glide;           // the centre's speed (m/s) from the moment the countdown shows "3"
    bool kick;             // whether a one-metre jump comes with it (counts as movement)
    float completesAfter;  // seconds after the watcher starts (about), or < 0: not within 40 s
  } cases[] = {
      // Reads 0.2 or 0.4: above the rest speed, under 25 times it (0.5 and more).
      {"jitter inside the band keeps the count", 0.2f / 1.8f, false, 12},
      {"a glide above 25 times the rest speed stops it", 1.0f / 1.8f, false, -1},
      // Reads 0.03 or 0.06 after the kick: rest again once 0.02 × 1.034^t passes 0.03, at t = 12.1 s of the
      // watcher's life, then 12 s of rest.
      {"a slow glide becomes rest as the threshold grows", 0.03f / 1.8f, true, 24.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (manager().dismountPhase == Game::DismountManager::DismountPhase::PLAYING) manager().CompleteDismount();
    manager().ResetDismount();
    RunFrames(3);
    manager().Push(0.0f);
    FreezeEverything();
    auto* centre = body()->GetPart("vertebra_2")->GetComponent<engine::Rigidbody2D>();
    auto* hud = UI::UIGamePlayManager::instance();
    float pushed = engine::Time::time();
    while (hud->countdownText->text != "3" && engine::Time::time() < pushed + 20) RunFrames(1);
    ASSERT_EQ(hud->countdownText->text, "3");
    if (c.kick) {
      engine::Transform& t = centre->gameObject()->transform();
      t.SetPosition(t.position() + engine::Vec3(1, 0, 0));
      RunFrames(1);  // moving a body by its transform stops it: glide from the next frame
    }
    centre->SetVelocity({c.glide, 0});
    bool done = RunUntilComplete(41 - (engine::Time::time() - pushed));
    if (c.completesAfter < 0) {
      EXPECT_FALSE(done);
      continue;
    }
    ASSERT_TRUE(done);
    EXPECT_NEAR(engine::Time::time() - pushed - 1.0f, c.completesAfter, 0.5f);
  }
}

TEST_F(RunStopButtonTest, StopButtonDuringTheRunCompletesExactlyOnce) {
  auto& m = *Game::DismountManager::instance();
  int goldBefore = Vorlo::WalletManager::GetInWallet("gold");
  PressOn("bt_start");
  RunFrames(20);
  Release();
  ASSERT_EQ(m.dismountPhase, Game::DismountManager::DismountPhase::PLAYING);
  RunSeconds(3.0);  // the watcher is running
  auto* stats = m.characterStatistics();
  ASSERT_NE(stats, nullptr);
  ASSERT_TRUE(stats->updating());
  EXPECT_EQ(Vorlo::AdsVardo::bannerHideRequests(), 0);
  Tap("bt_reset");
  ASSERT_EQ(m.completedRuns(), 1);
  EXPECT_EQ(Vorlo::AdsVardo::bannerHideRequests(), 1) << "a finished run hides the banner";
  EXPECT_FALSE(Widget("bt_reset")) << "the results cover the HUD";
  int paid = stats->goldEarned() + stats->goldFromInsurance();
  m.CompleteDismount();  // the watcher arriving late changes nothing
  RunSeconds(20.0);
  EXPECT_EQ(m.completedRuns(), 1);
  EXPECT_EQ(UI::UIComplete::instance()->updates, 1);
  EXPECT_EQ(Vorlo::WalletManager::GetInWallet("gold"), goldBefore + paid);
  EXPECT_EQ(Vorlo::AdsVardo::bannerHideRequests(), 1);
  EXPECT_EQ(m.dismountPhase, Game::DismountManager::DismountPhase::PLAYING)
      << "the results show while the phase still reads PLAYING";
  // The replay rebuilds the scene for a new run.
  Tap("bt_again");
  RunFrames(2);
  EXPECT_EQ(m.dismountPhase, Game::DismountManager::DismountPhase::READY);
  EXPECT_EQ(m.characterStatistics(), nullptr);
  Character::Vehicle* v = Character::VehicleManager::currentVechicle();
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->body(), nullptr);
  EXPECT_EQ(v->body()->parts().size(), 14u);
  EXPECT_TRUE(Widget("bt_start")) << "the HUD's start view is back";
}

TEST_F(RunLifecycleTest, PushLogsMapVehicleAndSkinAndADemoKitBetweenThem) {
  manager().Push(0.2f);
  EXPECT_EQ(Vorlo::AnalyticsLogger::sentEvents(),
            (std::vector<std::string>{"Map_map001", "Vehicle_default", "Skin_default"}));
  manager().CompleteDismount();
  RunFrames(1);
  manager().EnterDemo(std::nullopt, std::nullopt, "bicycle", "ball");
  RunFrames(2);
  EXPECT_EQ(vehicle()->gameObject()->name(), "bicycle");
  manager().EnterDemo(std::string("dummy"), std::nullopt, std::nullopt, std::nullopt);
  RunFrames(2);
  EXPECT_EQ(manager().demoKit, "ball") << "only the skin changed";
  EXPECT_EQ(manager().demoVehicle, "bicycle");
  manager().Push(0.2f);
  const std::vector<std::string> sent = Vorlo::AnalyticsLogger::sentEvents();
  std::vector<std::string> last(sent.end() - 4, sent.end());
  EXPECT_EQ(last, (std::vector<std::string>{"Map_map001", "Vehicle_bicycle", "Kit_ball", "Skin_dummy"}));
}

TEST_F(RunLifecycleTest, HomeDemoRunsWithoutStatisticsAndResetsAtCompletion) {
  manager().homeDemo = true;
  size_t events = Vorlo::AnalyticsLogger::sentEvents().size();
  Environment::Obstacles::PropBase::ActiveProp();
  manager().Push(0.5f);
  EXPECT_EQ(manager().dismountPhase, Game::DismountManager::DismountPhase::PLAYING);
  EXPECT_EQ(manager().characterStatistics(), nullptr);
  EXPECT_EQ(Vorlo::AnalyticsLogger::sentEvents().size(), events);
  manager().CompleteDismount();
  EXPECT_EQ(manager().dismountPhase, Game::DismountManager::DismountPhase::READY);
  EXPECT_FALSE(Environment::Obstacles::PropBase::isActive());
  EXPECT_EQ(manager().completedRuns(), 0) << "no results in a demonstration";
  EXPECT_EQ(Vorlo::AdsVardo::bannerHideRequests(), 0) << "nor a banner to hide";
}

TEST_F(RunLifecycleTest, AKickWhileTheCountdownRunsStartsItAgain) {
  manager().Push(0.0f);
  FreezeEverything();
  auto* hud = UI::UIGamePlayManager::instance();
  float pushed = engine::Time::time();
  while (hud->countdownText->text != "3" && engine::Time::time() < pushed + 20) RunFrames(1);
  ASSERT_EQ(hud->countdownText->text, "3");
  // One frame's jump of a metre is far above 25 times the rest speed.
  engine::Transform& center = *body()->GetTransformCenter();
  center.SetPosition(center.position() + engine::Vec3(1, 0, 0));
  float kicked = engine::Time::time();
  RunFrames(3);
  EXPECT_EQ(hud->countdownText->text, "") << "the kick clears the countdown";
  ASSERT_TRUE(RunUntilComplete(30));
  EXPECT_GT(engine::Time::time() - kicked, 11.0f) << "the rest is counted again from the kick";
}

TEST_F(RunLifecycleTest, ABodyThatNeverRestsIsCalledRestingSixtySecondsIn) {
  manager().Push(0.0f);
  FreezeEverything();
  // The centre keeps sliding at 3 m/s: never at rest by its speed.
  body()->GetPart("vertebra_2")->GetComponent<engine::Rigidbody2D>()->SetVelocity({3, 0});
  float pushed = engine::Time::time();
  ASSERT_FALSE(RunUntilComplete(60.5)) << "still moving, still running";
  ASSERT_TRUE(RunUntilComplete(20));
  // The watcher starts 1 s after the push; from 60 s on every look counts as rest, 4 s of it in about 12.
  EXPECT_NEAR(engine::Time::time() - pushed, 1 + 60 + 12, 1.0f);
}
