// The ad-mediation SDK of this build: a local ad network with no servers. Ad units load after a set
// latency (real time) and fill with a set chance, from a seeded random source of their own, so a headless
// run repeats and the game's own random numbers are untouched. Full-screen ads are cards the engine draws
// over everything (an interstitial, a rewarded video with a countdown, an app-open ad), the banner a strip
// at the edge of the screen; every card advertises one of the game's own items (content "UI/Ads/creatives").
//
// The SDK is started by InitializeSdk; it raises `initialized()` in the next frame. Every other event is
// delivered at the start of a frame on the main thread, as the platform layer of a real SDK would.
// A load of a unit that is loading or loaded is ignored. Showing a unit that is not loaded, or while another
// full-screen ad is up, raises the display-failed event.
//
// Player input on a full-screen card: the close button (once it is up) closes the ad; anywhere else on the
// card is a click on the ad, which takes the player out of the app and back (focus lost, then gained).
// A rewarded ad grants its reward when the countdown ends; closing it before then (the skip button) grants
// nothing. While a card is up the UI below receives no pointer events.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace engine::AdSdk {

enum class Format { Interstitial = 0, Rewarded = 1, Banner = 2, AppOpen = 3 };
const char* ToString(Format format);

struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;        // "INTER", "REWARDED", "BANNER", "APPOPEN"
  std::string networkName;     // the network that filled the unit
  std::string networkPlacement;
  std::string placement;
  std::string creativeIdentifier;
  double revenue = 0;          // USD for this impression
};
struct ErrorInfo {
  int code = 0;
  std::string codeName;        // "NoFill", "AdNotReady", "FullscreenAdAlreadyShowing", ...
  std::string message;
};
struct Reward {
  std::string label = "reward";
  int amount = 1;
};

struct Settings {
  double fillRate = 1;                 // 0..1: chance that a load fills
  double loadLatency = 1;              // real seconds from a load to its answer
  uint64_t seed = 1;
  double revenuePerImpression = 0.0025;
  float interstitialCloseDelay = 3;    // real seconds before an interstitial or app-open ad can be closed
  float rewardedDuration = 10;         // real seconds of a rewarded video's countdown
};
// Replaces the settings (and restarts the random source from their seed).
void Configure(const Settings& settings);
const Settings& settings();

struct Events {
  Signal<const std::string&, const AdInfo&> loaded;
  Signal<const std::string&, const ErrorInfo&> loadFailed;
  Signal<const std::string&, const AdInfo&> displayed;
  Signal<const std::string&, const ErrorInfo&, const AdInfo&> displayFailed;
  Signal<const std::string&, const AdInfo&> hidden;
  Signal<const std::string&, const AdInfo&> clicked;
  Signal<const std::string&, const AdInfo&> revenuePaid;
  Signal<const std::string&, const Reward&, const AdInfo&> rewardReceived;
};
Events& events(Format format);
Signal<>& initialized();

void SetSdkKey(std::string_view key);
// Starts the SDK once; later calls do nothing.
void InitializeSdk();
bool IsInitialized();
// How often the SDK was started since the process state was reset: 1 in a healthy app run.
int initializationCount();

void Load(Format format, std::string_view unit);
bool IsReady(Format format, std::string_view unit);
void Show(Format format, std::string_view unit);

enum class BannerPosition { TopCenter, BottomCenter };
// Creates (and starts loading) the banner of a unit; it shows only after ShowBanner.
void CreateBanner(std::string_view unit, BannerPosition position, Color background);
void ShowBanner(std::string_view unit);
void HideBanner(std::string_view unit);
// The unit whose banner is on screen, empty when none is.
std::string visibleBanner();

// What is on screen.
struct Showing {
  Format format = Format::Interstitial;
  std::string unit;
  std::string creative;   // the item advertised
  float secondsShown = 0; // real seconds since it showed
  bool rewardGranted = false;
};
std::optional<Showing> showing();
bool fullScreenAdShowing();
// Screen rectangles (pixels, lower-left origin) of the card's close button and of the card itself.
Rect closeButtonRect();
Rect cardRect();
// Whether the close button accepts a press now (rewarded: always, as a skip during the countdown).
bool closeButtonUp();
// Seconds left on the countdown (0 when none is running).
float countdownLeft();

}  // namespace engine::AdSdk
