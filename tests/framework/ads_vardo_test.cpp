// The orchestrator with handlers registered on the local ad network (the game itself registers none):
// cool-downs by the last full-screen ad's type as content/ad_config.xml sets them, forced skips, rewarded
// chains answered once, load retries in real time, audio held while a card is up.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/ads_sdk.h"
#include "engine/ui_fixture.h"
#include "framework/ads_vardo.h"
#include "framework/audio_settings/audio_setting.h"

namespace {

using Vorlo::AdsType;
using Vorlo::AdsVardo;
using engine::AdSdk::Format;
namespace Ad = engine::AdSdk;

// Each test steps simulated frames against the local ad network. Network sets how loads behave,
// RegisterAll registers the three handlers and waits for their first loads, and a card that is up
// is ended by WatchAndClose (reward or close button reached) or CloseNow (at once).
class AdsVardoTest : public wftest::UITest {
 protected:
  // The screen size is set before the base hook runs. Tests that restart the engine inside a loop
  // call this by hand after Init.
  void AfterInit() override {
    screenWidth = 1280, screenHeight = 720;
    UITest::AfterInit();
  }
  // A fill of 1 lets loads succeed and 0 makes them fail; latency is in seconds. It changes only
  // the network, so handlers already registered keep their retry counts.
  void Network(double fill, double latency) {
    Ad::Settings s;
    s.fillRate = fill;
    s.loadLatency = latency;
    s.interstitialCloseDelay = 1;
    s.rewardedDuration = 5;
    Ad::Configure(s);
  }
  // The network is configured first, because registering starts the loads. The 0.2 s on top of the
  // latency leaves room for them to finish: 0.7 s with the defaults.
  void RegisterAll(double fill = 1, double latency = 0.5) {
    Network(fill, latency);
    AdsVardo::InitializeInterstitial();
    AdsVardo::InitializeRewarded();
    AdsVardo::InitializeBanner();
    RunSeconds(latency + 0.2);
  }
  // The player closes the card on screen once closing costs nothing.
  void WatchAndClose() {
    // A rewarded card is watched until its reward is granted, not just until it can be closed,
    // since closing sooner forfeits the reward. The cap of 2000 frames keeps a card that never
    // gets there from hanging the test.
    for (int i = 0; i < 2000 && Ad::showing() &&
                    !(Ad::showing()->format == Format::Rewarded ? Ad::showing()->rewardGranted : Ad::closeButtonUp());
         ++i)
      RunFrames(1);
    CloseNow();
  }
  // Goes through injected input like a real click, then runs three frames so that the click and
  // the dismissal it causes are handled before the test looks at results.
  void CloseNow() {
    engine::Input::InjectClick(Ad::closeButtonRect().center());
    RunFrames(3);
  }
  // Reloads after a dismissal take the latency.
  void Reload() { RunSeconds(Ad::settings().loadLatency + 0.2); }
};

// Uses no fixture, so it starts and shuts down the engine itself. No frame runs in between: the
// actions and the answer must come inside the calls.
TEST(AdsVardoEmpty, WithoutHandlersInterstitialsRunBothActionsAndBannersOnlyUseUpSkips) {
  engine::Engine::Get().Init({});
  std::vector<std::string> order;
  EXPECT_FALSE(AdsVardo::ShowInterstitial([&] { order.push_back("loaded"); }, [&] { order.push_back("dismissed"); }));
  EXPECT_EQ(order, (std::vector<std::string>{"loaded", "dismissed"}));
  AdsVardo::ForceNotShowingNextNBanners(2);
  AdsVardo::ShowBanner();
  EXPECT_EQ(AdsVardo::numberOfForceNotShowingBanners(), 1);
  AdsVardo::HideBanner();
  // result starts out true, so the false checked below can only have come from the callback.
  bool answered = false, result = true;
  AdsVardo::ProcessRV([&](bool ok) { answered = true, result = ok; });
  EXPECT_TRUE(answered);
  EXPECT_FALSE(result);
  engine::Engine::Get().Shutdown();
}

TEST_F(AdsVardoTest, InterstitialWaitsTheCoolDownOfTheLastFullScreenAdType) {
  // content/ad_config.xml: 60 s after an interstitial, 45 s after a rewarded video.
  struct Case { AdsType last; double wait; bool shown; };
  // The waits sit just either side of each limit: 59 and 60.1 around 60, 44 and 45.1 around 45.
  // Swapping the two cool-downs would therefore break a case.
  for (Case c : {Case{AdsType::Interstitial, 59, false}, Case{AdsType::Interstitial, 60.1, true},
                 Case{AdsType::Rewarded, 44, false}, Case{AdsType::Rewarded, 45.1, true}}) {
    SCOPED_TRACE(testing::Message() << "last " << static_cast<int>(c.last) << " wait " << c.wait);
    // A fresh engine for each case, so that the ad shown in one does not hold back the next.
    engine::Engine::Get().Shutdown();
    engine::Engine::Get().Init({});
    AfterInit();
    RegisterAll();
    if (c.last == AdsType::Interstitial) ASSERT_TRUE(AdsVardo::ShowInterstitial());
    else AdsVardo::ProcessRV([](bool) {});
    RunFrames(1);
    if (c.last == AdsType::Rewarded) CloseNow();  // skipped: it still counts as the last full-screen ad
    else WatchAndClose();
    Reload();
    // The cool-down counts from the recorded ad time, and watching, closing and reloading have
    // used up part of it. Only the rest is run: with 3 s gone, a wait of 59 runs 56 more.
    float since = engine::Time::unscaledTime() - AdsVardo::lastFullScreenAdTime();
    RunSeconds(c.wait - since);
    EXPECT_EQ(AdsVardo::ShowInterstitial(), c.shown);
  }
}

TEST_F(AdsVardoTest, ForcedSkipsTakeTheLargerCountNotTheSum) {
  RegisterAll();
  // The later, smaller request must not lower the count: 3 then 1 stays 3, where a sum would give
  // 4 and replacing would give 1.
  AdsVardo::ForceSkipTheNextNInterstitials(3);
  AdsVardo::ForceSkipTheNextNInterstitials(1);
  EXPECT_EQ(AdsVardo::numberOfForceInterstitialsSkipping(), 3);
  int actions = 0;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(AdsVardo::ShowInterstitial([&] { ++actions; }, [&] { ++actions; }));
  EXPECT_EQ(actions, 6) << "each skipped request runs both actions at once";
  EXPECT_TRUE(AdsVardo::ShowInterstitial());
  RunFrames(1);
  EXPECT_TRUE(Ad::fullScreenAdShowing());
}

TEST_F(AdsVardoTest, RewardedChainsAnswerOnceAndCountEveryVideo) {
  struct Case { int videos; int closeEarlyAt; bool result; };  // closeEarlyAt: 0 none, else that video
  // In the last case the first video is watched to the end and the second is closed early; the
  // whole chain then answers false.
  for (Case c : {Case{1, 0, true}, Case{2, 0, true}, Case{3, 0, true}, Case{1, 1, false}, Case{2, 2, false}}) {
    SCOPED_TRACE(testing::Message() << c.videos << " videos, early close at " << c.closeEarlyAt);
    engine::Engine::Get().Shutdown();
    engine::Engine::Get().Init({});
    AfterInit();
    // Two rewarded units in content/ad_config.xml: a chain shows one while the other reloads.
    RegisterAll(1, 0.2);
    // Every answer is kept, so comparing with a one-element list below checks both the value and
    // that there was no second call.
    std::vector<bool> answers;
    AdsVardo::ProcessRV([&](bool ok) { answers.push_back(ok); }, c.videos);
    // ProcessRV is called once, outside the loop: each later video has to come up by itself after
    // the one before is closed. The loop ends early once an answer is in.
    for (int v = 1; v <= c.videos && answers.empty(); ++v) {
      RunFrames(1);
      ASSERT_TRUE(Ad::showing()) << "video " << v;
      if (v == c.closeEarlyAt) CloseNow();
      else WatchAndClose();
      Reload();
    }
    EXPECT_EQ(answers, std::vector<bool>{c.result});
    EXPECT_FALSE(AdsVardo::rewardedAdShowing());
  }
}

TEST_F(AdsVardoTest, ARewardReportedTwiceIsCreditedOnce) {
  RegisterAll();
  // Adding the bool counts true answers, so a reward credited twice would read 2.
  int credited = 0;
  AdsVardo::ProcessRV([&](bool ok) { credited += ok; });
  RunFrames(1);
  ASSERT_TRUE(Ad::showing());
  Ad::AdInfo info;
  const std::string unit = Ad::showing()->unit;
  // Both reports are raised by hand while the card is still up; WatchAndClose then waits for the
  // network's own grant before closing.
  Ad::events(Format::Rewarded).rewardReceived(unit, {}, info);
  Ad::events(Format::Rewarded).rewardReceived(unit, {}, info);
  WatchAndClose();
  EXPECT_EQ(credited, 1);
}

TEST_F(AdsVardoTest, ANewRequestAnswersThePendingOneFalseFirst) {
  RegisterAll();
  std::vector<std::string> answers;
  AdsVardo::ProcessRV([&](bool ok) { answers.push_back(std::string("first:") + (ok ? "yes" : "no")); });
  // No frame runs between the two calls or before the check, so both answers must arrive inside
  // the second call.
  AdsVardo::ProcessRV([&](bool ok) { answers.push_back(std::string("second:") + (ok ? "yes" : "no")); });
  // The second could not show over the first video: it answers false too.
  EXPECT_EQ(answers, (std::vector<std::string>{"first:no", "second:no"}));
}

TEST_F(AdsVardoTest, FailedLoadsRetryAfterDoublingDelaysInRealTime) {
  Network(0, 0);
  std::vector<double> failures;
  // Listening starts before the handler is registered, so the very first failure is recorded too.
  Ad::events(Format::Interstitial).loadFailed.Add([&](const std::string&, const Ad::ErrorInfo&) {
    failures.push_back(engine::Time::realtimeSinceStartup());
  });
  // At 0.2, a 2 s wait counted in scaled time would last 10 real seconds and miss the expected
  // gaps.
  engine::Time::SetTimeScale(0.2f);  // slow motion must not stretch the waits
  AdsVardo::InitializeInterstitial();
  AdsVardo::handler(AdsType::Interstitial)->ids = {"solo"};  // one unit: the handler's count is its own
  // The first load fails at about 0 s and the retries at 2, 6, 14, 30, 62, 126 and 190 s, which
  // makes eight failures in 191 s. The delay stops doubling at 64.
  RunSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
  ASSERT_EQ(failures.size(), 8u);
  std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
  for (size_t i = 1; i < failures.size(); ++i) EXPECT_NEAR(failures[i] - failures[i - 1], expected[i - 1], 0.05) << i;
  EXPECT_EQ(AdsVardo::handler(AdsType::Interstitial)->loadRetryAttempt, 8);
  Network(1, 0);
  // The next retry is due 64 s after the failure at 190 s, so at about 254 s; running on to 256 s
  // covers it. Nothing asks for a load here, the pending retry does it.
  RunSeconds(65);
  EXPECT_EQ(AdsVardo::handler(AdsType::Interstitial)->loadRetryAttempt, 0) << "a load that fills resets the count";
  EXPECT_TRUE(AdsVardo::CheckInterstitialIsReady());
}

TEST_F(AdsVardoTest, AudioIsHeldWhileAFullScreenAdShows) {
  RegisterAll();
  // Checked up front so that the switches reading off below can be put down to the ad.
  ASSERT_TRUE(Vorlo::AudioSetting::IsSoundOn());
  ASSERT_TRUE(AdsVardo::ShowInterstitial());
  RunFrames(1);
  EXPECT_FALSE(Vorlo::AudioSetting::IsSoundOn());
  EXPECT_FALSE(Vorlo::AudioSetting::IsMusicOn());
  WatchAndClose();
  EXPECT_TRUE(Vorlo::AudioSetting::IsSoundOn());
  EXPECT_FALSE(AdsVardo::fullscreenAdShowing());
}

}  // namespace
