// The local ad network: loads answered after the set latency with the set fill, repeatable by seed; the
// cards a player sees and closes; rewards only for a video watched to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/device.h"
#include "engine/ui/event_system.h"
#include "ui_fixture.h"

namespace {

using engine::AdSdk::Format;
namespace Ad = engine::AdSdk;

// Drives the ad network through frames of simulated time and compares what it reports. Use sets
// the behaviour, Watch turns events into strings, and the tests look for those strings in seen.
class AdSdkTest : public wftest::UITest {
 protected:
  // May be called again within a test to change fill, latency or seed. The close delay of 3 s and
  // the video length of 10 s are what the waits in the tests below are measured against.
  void Use(double fill, double latency, uint64_t seed = 1) {
    Ad::Settings s;
    s.fillRate = fill;
    s.loadLatency = latency;
    s.seed = seed;
    s.interstitialCloseDelay = 3;
    s.rewardedDuration = 10;
    Ad::Configure(s);
    Ad::InitializeSdk();
    RunFrames(1);
  }
  // Records every event of a format as "event:unit".
  void Watch(Format f) {
    // Listeners add up, so a second Watch of the same format in one test would record each event
    // twice and upset Count.
    auto& e = Ad::events(f);
    // Builds one listener per event name. The name is kept as a bare pointer, which holds because
    // string literals are passed.
    auto note = [this](const char* what) {
      return [this, what](const std::string& u, const Ad::AdInfo&) { seen.push_back(std::string(what) + ":" + u); };
    };
    e.loaded.Add(note("loaded"));
    e.displayed.Add(note("displayed"));
    e.hidden.Add(note("hidden"));
    e.clicked.Add(note("clicked"));
    e.revenuePaid.Add(note("revenue"));
    // Failures carry the error code as a third part, as in "failed:u200:NoFill".
    e.loadFailed.Add([this](const std::string& u, const Ad::ErrorInfo& err) { seen.push_back("failed:" + u + ":" + err.codeName); });
    e.displayFailed.Add([this](const std::string& u, const Ad::ErrorInfo& err, const Ad::AdInfo&) {
      seen.push_back("displayFailed:" + u + ":" + err.codeName);
    });
    e.rewardReceived.Add([this](const std::string& u, const Ad::Reward&, const Ad::AdInfo&) { seen.push_back("reward:" + u); });
  }
  void Press(engine::Vec2 at) {
    engine::Input::InjectClick(at);
    // Gives the click frames to be handled in before the caller looks at its effect.
    RunFrames(3);
  }
  bool Seen(const std::string& e) const { return std::find(seen.begin(), seen.end(), e) != seen.end(); }
  int Count(const std::string& e) const { return static_cast<int>(std::count(seen.begin(), seen.end(), e)); }
  // Needs Use first, since the wait comes from the current settings. The extra 0.05 s lets the
  // answer arrive even when the latency is 0.
  void LoadAndWait(Format f, const char* unit) {
    Ad::Load(f, unit);
    RunSeconds(Ad::settings().loadLatency + 0.05);
  }
  std::vector<std::string> seen;
};

TEST_F(AdSdkTest, LoadsAnswerAfterTheLatencyWithTheFill) {
  struct Case { double fill, latency; bool fills; };
  // Outside the loop, so the listeners are added once for all four cases.
  Watch(Format::Interstitial);
  for (Case c : {Case{1, 2, true}, Case{0, 2, false}, Case{1, 0, true}, Case{0, 0.5, false}}) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fill << " latency " << c.latency);
    seen.clear();
    Use(c.fill, c.latency);
    // Gives each case its own unit (u210, u200, u10, u50), so a fill left from one case can't make
    // the next look ready.
    std::string unit = "u" + std::to_string(static_cast<int>(c.fill * 10 + c.latency * 100));
    Ad::Load(Format::Interstitial, unit);
    // Looks 0.1 s before the answer is due and again 0.1 s after: at 1.9 s and 2.1 s for a latency
    // of 2. A latency of 0 has no "before" to check.
    if (c.latency > 0.1) {
      RunSeconds(c.latency - 0.1);
      EXPECT_FALSE(Ad::IsReady(Format::Interstitial, unit));
      EXPECT_TRUE(seen.empty()) << "nothing answers before the latency";
    }
    RunSeconds(0.2);
    EXPECT_EQ(Ad::IsReady(Format::Interstitial, unit), c.fills);
    // Comparing the whole list also rules out a second answer or an event of another kind.
    EXPECT_EQ(seen, std::vector<std::string>{c.fills ? "loaded:" + unit : "failed:" + unit + ":NoFill"});
  }
}

TEST_F(AdSdkTest, PartialFillRepeatsWithTheSeedAndLeavesTheGameRandomAlone) {
  // Returns one character per load, '1' for a fill. Each call restarts the stream with its seed,
  // and the prefix keeps units apart from those filled by earlier calls.
  auto fills = [this](uint64_t seed, const std::string& prefix) {
    Use(0.5, 0, seed);
    std::string pattern;
    for (int i = 0; i < 40; ++i) {
      std::string unit = prefix + std::to_string(i);
      Ad::Load(Format::Rewarded, unit);
      RunFrames(1);
      pattern += Ad::IsReady(Format::Rewarded, unit) ? '1' : '0';
    }
    return pattern;
  };
  uint64_t gameRandom = engine::Random::State();
  std::string a = fills(7, "a");
  EXPECT_EQ(engine::Random::State(), gameRandom) << "the ads draw from their own stream";
  EXPECT_EQ(fills(7, "b"), a) << "same seed, same fills";
  EXPECT_NE(fills(8, "c"), a);
  int filled = static_cast<int>(std::count(a.begin(), a.end(), '1'));
  // Half of 40 loads is 20; the wide bounds only rule out a fill rate that is ignored or nearly
  // so.
  EXPECT_GT(filled, 8);
  EXPECT_LT(filled, 32);
}

TEST_F(AdSdkTest, InterstitialCardClosesOnlyOnceItsCloseButtonIsUp) {
  Use(1, 0.5);
  Watch(Format::Interstitial);
  Ad::Show(Format::Interstitial, "inter");
  RunFrames(1);
  EXPECT_TRUE(Seen("displayFailed:inter:AdNotReady")) << "showing a unit that never loaded fails";
  LoadAndWait(Format::Interstitial, "inter");
  Ad::Show(Format::Interstitial, "inter");
  RunFrames(1);
  EXPECT_TRUE(Seen("displayed:inter"));
  EXPECT_TRUE(Seen("revenue:inter"));
  ASSERT_TRUE(Ad::fullScreenAdShowing());
  EXPECT_FALSE(engine::EventSystem::enabled()) << "the game's UI is covered";
  EXPECT_FALSE(Ad::IsReady(Format::Interstitial, "inter")) << "an impression uses the fill up";
  // Only a few frames have passed, well inside the 3 s close delay.
  Press(Ad::closeButtonRect().center());
  EXPECT_TRUE(Ad::fullScreenAdShowing()) << "no close during the first seconds";
  // Together with the frames already run, this passes the close delay.
  RunSeconds(3);
  Press(Ad::closeButtonRect().center());
  EXPECT_FALSE(Ad::fullScreenAdShowing());
  EXPECT_TRUE(engine::EventSystem::enabled());
  EXPECT_EQ(Count("hidden:inter"), 1);
}

TEST_F(AdSdkTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  Use(1, 0);
  Watch(Format::Rewarded);
  // Skipped during the countdown: closed, nothing earned.
  LoadAndWait(Format::Rewarded, "rv");
  Ad::Show(Format::Rewarded, "rv");
  RunSeconds(4);
  // 4 of the 10 seconds are gone; the tolerance absorbs whole-frame steps.
  EXPECT_NEAR(Ad::countdownLeft(), 6, 0.1);
  Press(Ad::closeButtonRect().center());
  EXPECT_FALSE(Ad::fullScreenAdShowing());
  EXPECT_EQ(Count("reward:rv"), 0);
  EXPECT_EQ(Count("hidden:rv"), 1);
  // Watched: the reward arrives as the countdown ends, once, before the player closes it.
  LoadAndWait(Format::Rewarded, "rv");
  Ad::Show(Format::Rewarded, "rv");
  // Two seconds past the countdown, with the card still open, so the reward is seen to come
  // without a close.
  RunSeconds(12);
  EXPECT_EQ(Count("reward:rv"), 1);
  ASSERT_TRUE(Ad::showing() && Ad::showing()->rewardGranted);
  Press(Ad::closeButtonRect().center());
  EXPECT_EQ(Count("reward:rv"), 1);
  // One from the skipped video and one from the watched one.
  EXPECT_EQ(Count("hidden:rv"), 2);
}

TEST_F(AdSdkTest, AClickOnTheCardTakesThePlayerOutAndBack) {
  Use(1, 0);
  Watch(Format::AppOpen);
  std::vector<bool> focus;
  engine::Device::focusChanged().Add([&](bool gained) { focus.push_back(gained); });
  LoadAndWait(Format::AppOpen, "open");
  Ad::Show(Format::AppOpen, "open");
  RunFrames(1);
  Press(Ad::cardRect().center());
  EXPECT_EQ(Count("clicked:open"), 1);
  // Focus is lost and regained within the frames that Press runs.
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Ad::fullScreenAdShowing()) << "a click does not close the ad";
  Ad::Show(Format::Interstitial, "other");
  RunFrames(1);
  EXPECT_EQ(Ad::showing()->unit, "open") << "one full-screen ad at a time";
}

TEST_F(AdSdkTest, BannerShowsOnlyOnceFilledAndHides) {
  Use(1, 1);
  Ad::CreateBanner("strip", Ad::BannerPosition::BottomCenter, engine::Color(0, 0, 0, 1));
  Ad::ShowBanner("strip");
  EXPECT_EQ(Ad::visibleBanner(), "") << "not filled yet";
  // Passes the 1 s latency. No Load is called for the banner; creating it is enough to get it
  // filled.
  RunSeconds(1.1);
  Ad::ShowBanner("strip");
  EXPECT_EQ(Ad::visibleBanner(), "strip");
  Ad::HideBanner("strip");
  EXPECT_EQ(Ad::visibleBanner(), "");
}

TEST_F(AdSdkTest, TheSdkStartsOnce) {
  Use(1, 0);
  int fired = 0;
  // Use has already initialised the SDK, so this listener would hear only a second start.
  Ad::initialized().Add([&] { ++fired; });
  Ad::InitializeSdk();
  RunFrames(2);
  EXPECT_EQ(Ad::initializationCount(), 1);
  EXPECT_EQ(fired, 0) << "already initialised before this listener came";
  EXPECT_TRUE(Ad::IsInitialized());
}

}  // namespace
