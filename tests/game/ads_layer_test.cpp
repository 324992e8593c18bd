// The game's ad layer on the local ad network, in the real playing scene: interstitials 90 s of game time
// apart (an app-open ad counts), the reward of a video credited once and only when watched, the app-open
// ad passed over exactly once after the player left through an ad, and one SDK set-up for the app run.
#include <gtest/gtest.h>

#include "ads/ad_services.h"
#include "ads/ads_config.h"
#include "ads/open_app_ad_trigger.h"
#include "ads/vexo_ads_manager.h"
#include "engine/core/time.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "environment/map_manager.h"
#include "framework/ads_vardo.h"
#include "framework/audio_settings/audio_setting.h"
#include "run/dismount_manager.h"
#include "ui/video_not_available_popup.h"
#include "ui_screen_fixture.h"

namespace {

using engine::AdSdk::Format;
using MuroFramework::VexoAdsManager;
namespace Ad = engine::AdSdk;

class AdLayerTest : public wftest::GameScreenTest {
 protected:
  // With the trigger's start-up app-open ad watched and closed unless keepStartAd.
  void StartAds(double fill, double latency = 0.5, bool keepStartAd = false) {
    Ad::Settings s;
    s.fillRate = fill;
    s.loadLatency = latency;
    s.interstitialCloseDelay = 1;
    s.rewardedDuration = 5;
    Wreckfall::Ads::StartAdServices(1, s);
    OpenScene("PlayingScene");
    RunSeconds(latency + 0.2);
    if (keepStartAd) return;
    RunSeconds(Vorlo::OpenAppAdTrigger::kStartDelay);
    startAdAt = engine::Time::time();
    if (fill > 0) WatchAndClose();
    RunSeconds(latency + 0.2);
  }
  float startAdAt = 0;
  VexoAdsManager& ads() { return *VexoAdsManager::instance(); }
  bool Loaded(AdsType t) { return ads().CheckAdsLoaded(AdsNetwork::Applovin, t, AdditionAdsType::General); }
  void Show(AdsType t, VexoAdsManager::Action reward = {}) {
    ads().ShowAds(AdsNetwork::Applovin, t, AdditionAdsType::General, std::move(reward), {});
    RunFrames(1);
  }
  void Close() {
    engine::Input::InjectClick(Ad::closeButtonRect().center());
    RunFrames(3);
  }
  void WatchAndClose() {
    for (int i = 0; i < 2000 && Ad::showing() &&
                    !(Ad::showing()->format == Format::Rewarded ? Ad::showing()->rewardGranted : Ad::closeButtonUp());
         ++i)
      RunFrames(1);
    Close();
  }
  // Runs until this much game (scaled) time has passed since the given moment.
  void RunUntilGameTime(float t) {
    while (engine::Time::time() < t) RunFrames(1);
  }
  bool InterstitialShows() {
    Show(AdsType::Interstitial);
    bool shown = Ad::showing() && Ad::showing()->format == Format::Interstitial;
    if (shown) {
      WatchAndClose();
      RunSeconds(0.8);  // the unit reloads
    }
    return shown;
  }
};

TEST_F(AdLayerTest, InterstitialsKeepNinetySecondsOfGameTimeApartAndAnAppOpenAdCounts) {
  StartAds(1);
  RunUntilGameTime(startAdAt + 90.5f);  // past the hold of the start-up app-open ad
  ASSERT_TRUE(Loaded(AdsType::Interstitial));
  float first = engine::Time::time();
  ASSERT_TRUE(InterstitialShows()) << "the first interstitial may show at once";
  struct Case { float after; bool shown; };
  for (Case c : {Case{30, false}, Case{89.5f, false}, Case{90.2f, true}}) {
    RunUntilGameTime(first + c.after);
    EXPECT_EQ(InterstitialShows(), c.shown) << c.after << " s after the first";
  }
  // An app-open ad holds the next interstitial back as one would.
  float open = engine::Time::time() + 50;
  RunUntilGameTime(open);
  Show(AdsType::OpenApp);
  ASSERT_TRUE(Ad::showing() && Ad::showing()->format == Format::AppOpen);
  WatchAndClose();
  RunSeconds(0.8);
  RunUntilGameTime(open + 89);
  EXPECT_FALSE(InterstitialShows());
  RunUntilGameTime(open + 90.5f);
  EXPECT_TRUE(InterstitialShows());
}

TEST_F(AdLayerTest, AVideoClosedEarlyGivesNothingAndARewardReportedTwiceIsCreditedOnce) {
  StartAds(1);
  int early = 0, watched = 0;
  ASSERT_TRUE(Loaded(AdsType::RewardVideo));
  Show(AdsType::RewardVideo, [&] { ++early; });
  EXPECT_FALSE(Vorlo::AudioSetting::IsSoundOn()) << "audio is silenced under a full-screen ad";
  RunSeconds(2);
  Close();  // the skip button during the countdown
  EXPECT_FALSE(Ad::fullScreenAdShowing());
  EXPECT_TRUE(Vorlo::AudioSetting::IsSoundOn()) << "and back after it";
  RunSeconds(0.8);
  ASSERT_TRUE(Loaded(AdsType::RewardVideo));
  Show(AdsType::RewardVideo, [&] { ++watched; });
  const std::string unit = Ad::showing()->unit;
  WatchAndClose();
  Ad::events(Format::Rewarded).rewardReceived(unit, {}, {});  // the SDK reports it again
  EXPECT_EQ(early, 0) << "the skipped video's action never runs";
  EXPECT_EQ(watched, 1);
}

TEST_F(AdLayerTest, AnAdClickPassesOverExactlyOneAppOpenAd) {
  StartAds(1, 0.5, true);
  RunSeconds(3.2);  // the trigger's start-up ad
  ASSERT_TRUE(Ad::showing() && Ad::showing()->format == Format::AppOpen);
  engine::Input::InjectClick(Ad::cardRect().center());  // the player taps the ad and comes back
  RunFrames(4);
  EXPECT_EQ(ads().outGameReason, OutGameReason::none) << "the return it passed over clears it";
  WatchAndClose();
  RunSeconds(1);
  EXPECT_FALSE(Ad::fullScreenAdShowing()) << "no app-open ad for that return";
  engine::Device::InjectFocusChange(false);
  engine::Device::InjectFocusChange(true);
  RunFrames(2);
  EXPECT_TRUE(Ad::showing() && Ad::showing()->format == Format::AppOpen) << "the next return shows one again";
}

TEST_F(AdLayerTest, OneManagerAndOneSdkSetUpForTheWholeAppRun) {
  StartAds(1);
  VexoAdsManager* first = VexoAdsManager::instance();
  OpenScene("HomeScene");
  OpenScene("PlayingScene");
  EXPECT_EQ(VexoAdsManager::instance(), first) << "the manager survives scene changes";
  engine::GameObject::Create("Another")->AddComponent<VexoAdsManager>();
  RunFrames(2);
  EXPECT_EQ(VexoAdsManager::instance(), first) << "a second manager removes itself";
  EXPECT_EQ(Ad::initializationCount(), 1);
  EXPECT_FALSE(ads().CheckAdsLoaded(AdsNetwork::Admob, AdsType::Interstitial, AdditionAdsType::General));
  EXPECT_FALSE(ads().CheckAdsLoaded(AdsNetwork::Admob, AdsType::RewardVideo, AdditionAdsType::General));
}

TEST_F(AdLayerTest, WithNoFillADemoReplayShowsTheVideoNotAvailableNotice) {
  StartAds(0);
  RunSeconds(4);
  auto& m = *Wreckfall::Game::DismountManager::instance();
  m.EnterDemo(std::nullopt, std::string("map002"), std::nullopt, std::nullopt);
  RunFrames(3);
  ASSERT_TRUE(Wreckfall::Environment::MapManager::isDemoMap());
  PressOn("bt_start");
  RunFrames(35);
  Release();
  RunSeconds(3);
  Tap("bt_reset");
  RunSeconds(1.5);
  ASSERT_NE(Widget("bt_again"), nullptr);
  Tap("bt_again");
  auto* notice = Wreckfall::UI::VideoNotAvailablePopup::instance();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->gameObject()->activeSelf()) << "no video: the notice, and the results stay";
  EXPECT_FALSE(Ad::fullScreenAdShowing());
}

TEST_F(AdLayerTest, AFinishedRunHidesTheOrchestratorsBanner) {
  StartAds(1);
  Vorlo::AdsVardo::InitializeBanner();
  RunSeconds(1);
  Vorlo::AdsVardo::ShowBanner();
  ASSERT_FALSE(Ad::visibleBanner().empty());
  PressOn("bt_start");
  RunFrames(35);
  Release();
  RunSeconds(3);
  Tap("bt_reset");
  RunFrames(3);
  EXPECT_TRUE(Ad::visibleBanner().empty());
}

}  // namespace

namespace {

// What a player sees: the cards and the banner drawn over the game at a desktop and a phone size.
// WF_SCREENSHOT_DIR=folder keeps the pictures for looking at by eye.
TEST_F(AdLayerTest, CardsAndBannerAreDrawnOverTheGameAtBothSizes) {
  StartAds(1);
  Vorlo::AdsVardo::InitializeBanner();
  RunSeconds(1);
  const engine::Color32 ink{0x1E, 0x1B, 0x2E, 255}, night{0x2E, 0x29, 0x4E, 255};
  auto near = [](engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
  };
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    engine::Screen::SetResolution(w, h);
    RunFrames(2);
    std::string size = std::to_string(w) + "x" + std::to_string(h);
    MuroFramework::TimeMgr::lastTimeShowInter = MuroFramework::TimeMgr::kNever;  // spacing is tested above
    Show(AdsType::Interstitial);
    ASSERT_TRUE(Ad::fullScreenAdShowing());
    engine::FrameCapture f = engine::CaptureFrame();
    engine::Rect card = Ad::cardRect();
    EXPECT_TRUE(near(f.At(static_cast<int>(card.x + 4), static_cast<int>(card.center().y)), night)) << "the card's panel";
    MaybeScreenshot("ad_interstitial_" + size + ".png");
    WatchAndClose();
    RunSeconds(0.8);
    Show(AdsType::RewardVideo);
    ASSERT_TRUE(Ad::fullScreenAdShowing());
    RunSeconds(2.5);
    f = engine::CaptureFrame();
    // Half of the countdown ring has turned gold from twelve o'clock; no close cross yet.
    engine::Rect close = Ad::closeButtonRect();
    float r = close.width / 2;
    const engine::Color32 gold{0xF6, 0xC9, 0x0E, 255};
    EXPECT_TRUE(near(f.At(static_cast<int>(close.center().x + r * 0.25f), static_cast<int>(close.center().y + r * 0.82f)), gold));
    EXPECT_FALSE(near(f.At(static_cast<int>(close.center().x - r * 0.25f), static_cast<int>(close.center().y + r * 0.82f)), gold));
    MaybeScreenshot("ad_rewarded_" + size + ".png");
    WatchAndClose();
    RunSeconds(0.8);
    Vorlo::AdsVardo::ShowBanner();
    RunFrames(1);
    f = engine::CaptureFrame();
    EXPECT_TRUE(near(f.At(w / 2, h - 3), engine::Color32{0, 0, 0, 255}) || near(f.At(w / 2, h - 3), ink))
        << "the orchestrator's banner along the top";
    MaybeScreenshot("ad_banner_" + size + ".png");
    Vorlo::AdsVardo::HideBanner();
  }
}

}  // namespace
