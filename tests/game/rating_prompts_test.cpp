// The rating prompts in the real scenes: the rate-us dialog opens at the next load of the home scene in
// a later session (never at the first launch), its stars and store button; the game's star popup once per
// app run after ten minutes of play when the player replays from the results screen, never again once
// rated; and the interstitial that would follow the rating dialog kept off it. The store page is handed to
// the device's open-URL service, which records it in these headless runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "ads/ad_services.h"
#include "ads/open_app_ad_trigger.h"
#include "ads/rating_request_tracker.h"
#include "ads/rating_store_page.h"
#include "ads/statistics.h"
#include "ads/vexo_ads_manager.h"
#include "engine/core/kv_store.h"
#include "engine/core/time.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/device.h"
#include "engine/render/sprites.h"
#include "engine/ui/image.h"
#include "framework/ads_vardo.h"
#include "framework/settings/game_setting_manager.h"
#include "run/dismount_manager.h"
#include "ui/popup_rating.h"
#include "ui_screen_fixture.h"

namespace {

using Vorlo::RatingRequestTracker;
using Wreckfall::UI::PopupRating;
namespace Ad = engine::AdSdk;

const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.example.wreckfall";

class RatingPromptTest : public wftest::GameScreenTest {
 protected:
  // One data folder for the whole test, so that several app runs (SetUp/TearDown pairs) share a save.
  void Configure(engine::EngineOptions& o) override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::temp_directory_path() /
              ("wf_rating_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    o.dataDir = dataDir;
    o.inMemoryStore = false;
  }
  void SetUp() override {
    std::filesystem::remove_all(dataDir);
    GameScreenTest::SetUp();
  }
  void TearDown() override {
    GameScreenTest::TearDown();
    std::filesystem::remove_all(dataDir);
  }
  // Ends this app run and starts the next on the same save.
  void NextAppRun() {
    GameScreenTest::TearDown();
    GameScreenTest::SetUp();
  }
  // This app run counts as session n (set before anything counts it).
  static void MakeSession(int n) {
    Vorlo::GameSettingManager::DeclareLogKey("Statistics_SessionCount_Total", 0);
    Vorlo::GameSettingManager::SetLogKeyInInt("Statistics_SessionCount_Total", n - 1);
    ASSERT_EQ(Vorlo::Statistics::GetSessionCount(), n);
  }
  void GoTo(const char* scene) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
    RunFrames(3);
  }
  static bool DialogUp() { return Widget("RateUsDialog") != nullptr; }
  static bool PopupUp() { return Widget("PopupRating") != nullptr; }
  static std::string SpriteOf(const char* dialog, const char* star) {
    engine::GameObject* g = AnyWidget(dialog)->FindChild(star, true);
    auto* image = g ? g->GetComponent<engine::Image>() : nullptr;
    return image ? engine::Sprites::PathOf(image->sprite()) : "<no image>";
  }

  // A full push stopped by the player: the results screen is up.
  void CrashAndStop() {
    PressOn("bt_start");
    RunFrames(35);
    Release();
    RunSeconds(3);
    Tap("bt_reset");
    RunSeconds(1.5);
  }
  void ReplayFromResults() {
    CrashAndStop();
    Tap("bt_again");
    RunFrames(3);
  }
  void PlayUntil(float gameSeconds) {
    while (engine::Time::time() < gameSeconds) RunFrames(1);
  }

  std::filesystem::path dataDir;
};

TEST_F(RatingPromptTest, TheDialogWaitsForALaterSessionAndOpensAtTheNextHomeLoad) {
  // First launch: the playing scene's scheduler stays quiet.
  GoTo("PlayingScene");
  ASSERT_EQ(Vorlo::Statistics::GetSessionCount(), 1);
  EXPECT_FALSE(RatingRequestTracker::IsRequested("HomeScene"));
  GoTo("HomeScene");
  EXPECT_FALSE(DialogUp()) << "never on the first launch";

  NextAppRun();
  GoTo("HomeScene");
  ASSERT_EQ(Vorlo::Statistics::GetSessionCount(), 2);
  EXPECT_FALSE(DialogUp()) << "only after the scheduler's scene ran";
  GoTo("PlayingScene");
  EXPECT_TRUE(RatingRequestTracker::IsRequested("HomeScene"));
  EXPECT_FALSE(DialogUp());
  const int64_t shownFrom = engine::Device::UtcNowMillis() / 1000;
  GoTo("HomeScene");
  ASSERT_TRUE(DialogUp()) << "the next load of the chosen scene opens it";
  MaybeScreenshot("rate_us_dialog.png");
  EXPECT_EQ(RatingRequestTracker::GetRatingDialogShowCount(), 1);
  // The wall clock's second may turn while the scene loads.
  EXPECT_GE(RatingRequestTracker::GetLastRatingDialogShowTime(), shownFrom);
  EXPECT_LE(RatingRequestTracker::GetLastRatingDialogShowTime(), engine::Device::UtcNowMillis() / 1000);
  EXPECT_EQ(Vorlo::AdsVardo::numberOfForceInterstitialsSkipping(), 1);

  // All stars lit at first; a tap lights up to the one tapped.
  for (const char* star : {"star_0", "star_4"}) EXPECT_EQ(SpriteOf("RateUsDialog", star), "UI/Art/Icons/icon_star");
  TapIn("RateUsDialog", "star_1");
  for (const char* star : {"star_0", "star_1"}) EXPECT_EQ(SpriteOf("RateUsDialog", star), "UI/Art/Icons/icon_star");
  for (const char* star : {"star_2", "star_3", "star_4"})
    EXPECT_EQ(SpriteOf("RateUsDialog", star), "UI/Art/Icons/icon_star_empty");

  TapIn("RateUsDialog", "bt_rate");
  EXPECT_EQ(engine::Device::lastOpenedURL(), kStorePage);
  EXPECT_EQ(RatingRequestTracker::GetRatingPageRedirectCount(), 1);
  EXPECT_FALSE(DialogUp());

  // Once shown in a run, no second time; once the store was visited, no later session either.
  GoTo("PlayingScene");
  GoTo("HomeScene");
  EXPECT_FALSE(DialogUp());
  for (int session : {3, 4}) {
    NextAppRun();
    ASSERT_EQ(Vorlo::Statistics::GetSessionCount(), session);
    GoTo("PlayingScene");
    EXPECT_FALSE(RatingRequestTracker::IsRequested("HomeScene")) << "session " << session;
  }
}

TEST_F(RatingPromptTest, ThePopupAsksOncePerAppRunAfterTenMinutesOfPlayUntilRated) {
  GoTo("PlayingScene");
  ReplayFromResults();
  EXPECT_FALSE(PopupUp()) << "before ten minutes of play";
  EXPECT_FALSE(PopupRating::isShowRatingInSession()) << "a later replay may still ask";

  PlayUntil(601);
  ReplayFromResults();
  ASSERT_TRUE(PopupUp());
  EXPECT_TRUE(PopupRating::isShowRatingInSession());
  TapIn("PopupRating", "CloseButton");
  EXPECT_FALSE(PopupUp());
  ReplayFromResults();
  EXPECT_FALSE(PopupUp()) << "once per app run";

  // The next run asks again (not rated yet); the stars light up to the one tapped, and rating ends it.
  NextAppRun();
  GoTo("PlayingScene");
  PlayUntil(601);
  ReplayFromResults();
  ASSERT_TRUE(PopupUp());
  TapIn("PopupRating", "star_2");
  MaybeScreenshot("rating_popup.png");
  auto* popup = PopupRating::instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->litStars(), 3);
  TapIn("PopupRating", "star_0");
  EXPECT_EQ(popup->litStars(), 1);
  TapIn("PopupRating", "RateButton");
  EXPECT_FALSE(PopupUp());
  EXPECT_EQ(engine::KeyValueStore::GetInt("PlayerRated"), 1);
  EXPECT_EQ(engine::Device::lastOpenedURL(), kStorePage);

  NextAppRun();
  GoTo("PlayingScene");
  PlayUntil(601);
  ReplayFromResults();
  EXPECT_FALSE(PopupUp()) << "never again after rating";
  EXPECT_TRUE(PopupRating::isShowRatingInSession()) << "the check still ran, once";
}

TEST_F(RatingPromptTest, TheRateButtonMarksTheReturnFromTheStoreAsNoReasonForAnOpenAppAd) {
  Ad::Settings noFill;  // no ad covers the screens
  noFill.fillRate = 0;
  Wreckfall::Ads::StartAdServices(1, noFill);
  GoTo("PlayingScene");
  PlayUntil(601);
  ReplayFromResults();
  ASSERT_TRUE(PopupUp());
  TapIn("PopupRating", "RateButton");
  ASSERT_NE(MuroFramework::VexoAdsManager::instance(), nullptr);
  EXPECT_EQ(MuroFramework::VexoAdsManager::instance()->outGameReason, OutGameReason::rate);
}

TEST_F(RatingPromptTest, TheInterstitialAfterTheRatingDialogIsSkippedAndOnlyThatOne) {
  MakeSession(2);
  Ad::Settings s;
  s.fillRate = 1;
  s.loadLatency = 0.5;
  s.interstitialCloseDelay = 1;
  Wreckfall::Ads::StartAdServices(1, s);
  GoTo("PlayingScene");
  ASSERT_TRUE(RatingRequestTracker::IsRequested("HomeScene"));
  // Past the start-up app-open ad and its hold on interstitials.
  PlayUntil(Vorlo::OpenAppAdTrigger::kStartDelay + 1);
  if (Ad::showing()) {
    engine::Input::InjectClick(Ad::closeButtonRect().center());
    RunFrames(3);
  }
  PlayUntil(engine::Time::time() + 95);
  GoTo("HomeScene");
  ASSERT_TRUE(DialogUp());
  TapIn("RateUsDialog", "bt_close");
  GoTo("PlayingScene");
  ASSERT_TRUE(MuroFramework::VexoAdsManager::IsLoaded(AdsType::Interstitial));
  ReplayFromResults();
  EXPECT_FALSE(Ad::showing().has_value()) << "the replay's interstitial is kept off";
  EXPECT_EQ(Vorlo::AdsVardo::numberOfForceInterstitialsSkipping(), 0);
  ReplayFromResults();
  ASSERT_TRUE(Ad::showing().has_value()) << "the next one shows again";
  EXPECT_EQ(Ad::showing()->format, engine::AdSdk::Format::Interstitial);
}

TEST(RatingStorePage, OnlyAPlainPackageNameBecomesAnAddress) {
  EXPECT_EQ(Vorlo::RatingStorePage::AddressFor("com.example.wreckfall"), kStorePage);
  for (const char* bad : {"", " ", "com.x&id=evil", "a b", "../x", "x\nq", "com.x/../y", "https://x"})
    EXPECT_EQ(Vorlo::RatingStorePage::AddressFor(bad), "") << bad;
}

}  // namespace
