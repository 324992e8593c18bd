// Rewarded videos really served by the local ad network: the game's ad services started with every load
// filled and short waits, the start-up app-open ad closed, and the player's finger on the card's close
// button, either during the countdown (a skip: no reward) or after it (the reward is in).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "ads/ad_services.h"
#include "ads/open_app_ad_trigger.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/ads_sdk.h"

namespace wftest::ServedVideo {

namespace Ad = engine::AdSdk;
constexpr double kLatency = 0.5;       // real seconds for a unit to load again after a video
constexpr float kVideoSeconds = 3;     // a rewarded video's countdown

inline void Frames(int n) { engine::Engine::Get().RunFrames(n); }
inline void Seconds(double s) { engine::Engine::Get().RunSeconds(s); }

inline bool VideoShowing() {
  auto s = Ad::showing();
  return s && s->format == Ad::Format::Rewarded;
}
// A finger down on the close button and up a few frames later.
inline void PressClose() {
  engine::Vec2 at = Ad::closeButtonRect().center();
  engine::Input::InjectPointerDown(at);
  Frames(3);
  engine::Input::InjectPointerUp(at);
  Frames(2);
}

// Starts the ads after the scene is open; the app-open ad the game shows at start is watched and closed,
// and the rewarded unit has loaded.
inline void Start() {
  Ad::Settings s;
  s.fillRate = 1;
  s.loadLatency = kLatency;
  s.interstitialCloseDelay = 1;
  s.rewardedDuration = kVideoSeconds;
  Wreckfall::Ads::StartAdServices(1, s);
  Seconds(Vorlo::OpenAppAdTrigger::kStartDelay + 0.2);
  ASSERT_TRUE(Ad::showing() && Ad::showing()->format == Ad::Format::AppOpen) << "the start-up ad";
  for (int i = 0; i < 1000 && !Ad::closeButtonUp(); ++i) Frames(1);
  PressClose();
  ASSERT_FALSE(Ad::fullScreenAdShowing());
  Seconds(kLatency + 0.2);
}

// Closes the video one second into its countdown.
inline void Skip() {
  ASSERT_TRUE(VideoShowing());
  Seconds(1);
  ASSERT_FALSE(Ad::showing()->rewardGranted);
  PressClose();
  ASSERT_FALSE(Ad::fullScreenAdShowing());
}

// Watches the video to its end and closes it; returns the unit, for reporting its reward again.
inline std::string Watch() {
  EXPECT_TRUE(VideoShowing());
  if (!VideoShowing()) return "";
  std::string unit = Ad::showing()->unit;
  for (int i = 0; i < 2000 && VideoShowing() && !Ad::showing()->rewardGranted; ++i) Frames(1);
  PressClose();
  EXPECT_FALSE(Ad::fullScreenAdShowing());
  return unit;
}

// What a network that reports one reward twice does after the video closed.
inline void ReportRewardAgain(const std::string& unit) {
  Ad::events(Ad::Format::Rewarded).rewardReceived(unit, {}, {});
  Frames(2);
}

// The unit loads its next video.
inline void WaitForNextVideo() { Seconds(kLatency + 0.2); }

}  // namespace wftest::ServedVideo
