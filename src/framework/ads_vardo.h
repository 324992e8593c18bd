// The framework's advertisement orchestrator: one handler per ad type, full-screen ads spaced by a cool-down
// that depends on the type of the last one (the ad configuration's cool-downs), forced skips of the next
// interstitials or banners (the larger count wins), chains of rewarded videos for one reward, and the
// game's audio held while a full-screen ad is up.
//
// This game runs it with an empty handler table: WakeUp (called by the schedulers when they start) does
// nothing and no start-up step registers a handler, so every operation takes its no-handler path. Tests
// register handlers with the Initialize* operations.
//
// A rewarded request answers its notifier exactly once: true when every video of the chain granted its
// reward, false when one could not be shown, was closed before its reward, or a new request replaced it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ads_handler.h"

namespace Vorlo {

class AdsVardo {
 public:
  using AdInfo = Vorlo::AdInfo;
  using Action = std::function<void()>;
  using ResultNotifier = std::function<void(bool)>;

  static void WakeUp();
  static bool initialized();

  static bool ShowInterstitial(Action afterLoadingAction = {}, Action afterDismissedAction = {},
                               AdsHandler::ChooseAdMethod chooseAdMethod = {});
  static void ForceSkipTheNextNInterstitials(int num);
  // For an ad layer that shows interstitials without this orchestrator: true (and one skip used up) when
  // the interstitial about to show is to be skipped.
  static bool TakeForcedInterstitialSkip();
  static void ProcessRV(ResultNotifier callback, int numberOfRVsRequired = 1,
                        AdsHandler::ChooseAdMethod chooseAdMethod = {});
  static void ShowOpenApp();
  static void ShowBanner(AdsHandler::ChooseAdMethod chooseAdMethod = {});
  static void HideBanner();
  static void ForceNotShowingNextNBanners(int num);
  static bool CheckInterstitialIsReady();
  static bool CheckRewardAdsIsReady();

  // Registration: each makes a new handler of its type (replacing an earlier one) and wires its callbacks.
  static void InitializeInterstitial();
  static void InitializeRewarded();
  static void InitializeBanner();
  static void InitializeOpenapp();

  // State, for the screens and tests.
  static AdsHandler* handler(AdsType type);
  static bool fullscreenAdShowing();
  static bool interstitialAdShowing();
  static bool rewardedAdShowing();
  static bool openAppAdShowing();
  static int numberOfForceInterstitialsSkipping();
  static int numberOfForceNotShowingBanners();
  static int numberOfRVsRequired();
  static float lastFullScreenAdTime();
  static AdsType lastFullScreenAdType();
  static const std::string& openAppID();
  // How often HideBanner was asked for since start-up.
  static int bannerHideRequests();
};

}  // namespace Vorlo
