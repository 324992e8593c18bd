/*
 * Arbitrates which ad may take the screen and routes SDK outcomes back to the callers that asked.
 * The public calls read and change one shared State, and the Initialize calls install listeners
 * that later finish what a show call began: they run the stored actions, count rewards and release
 * the audio hold. An interstitial, rewarded or banner request made before its handler is installed
 * takes the refusal path, so initialisation has to come first. App-open ads bypass the handler map
 * and talk to the SDK directly.
 */
#include "framework/ads_vardo.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "framework/ads_max_mediation.h"
#include "framework/analytics_logger.h"
#include "framework/audio_settings/audio_setting.h"
#include "framework/configuration/ad_configuration.h"
#include "framework/settings/contemplator.h"

namespace Vorlo {
namespace {

using engine::AdSdk::Format;

struct State {
  bool initialized = false;
  bool openAppRead = false;
  std::string openAppID;
  std::map<AdsType, std::unique_ptr<AdsHandler>> handlers;
  // Starts far in the past so that the first interstitial is not held up by a cooldown: at time 5
  // the gap is already 1000005 s.
  float lastFullScreenAdTime = -1000000;
  AdsType lastFullScreenAdType = AdsType::Interstitial;
  bool interstitialAdShowing = false, rewardedAdShowing = false, openAppAdShowing = false;
  int numberOfForceInterstitialsSkipping = 0;
  Action afterInterstitialDisplayedAction, afterInterstitialDismissedAction;
  // Videos still owed to the pending request; -1 before the first request and after a failed one,
  // 0 after success.
  int numberOfRVsRequired = -1;
  AdsVardo::ResultNotifier resultNotifier;
  AdsHandler::ChooseAdMethod currentRewardedChooseAdMethod;
  bool rewardForCurrentVideo = false;  // the video on screen granted its reward
  bool nextVideoOnDismiss = false;     // a chain goes on once the current video is closed
  int numberOfForceNotShowingBanners = 0;
  int bannerHideRequests = 0;
  int openAppSubscription = 0;
};
// Never destroyed: handlers unsubscribe from the SDK when they go, and at exit the SDK may already be gone.
State& S() {
  static State& s = *new State;
  return s;
}
// Assigning a fresh State destroys the old handlers, and that drops their SDK subscriptions along
// with the pending callbacks.
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { S() = State{}; }), true);

// Unscaled, so cooldowns keep running while game time is slowed or paused.
float Now() { return engine::Time::unscaledTime(); }

AdsHandler* Handler(AdsType type) {
  auto it = S().handlers.find(type);
  return it == S().handlers.end() ? nullptr : it->second.get();
}

bool OpenAppOnScreen() {
  auto on = engine::AdSdk::showing();
  return on && on->format == Format::AppOpen;
}

void RunAndClear(Action& action) {
  // The slot is emptied before the call, so an action that stores a new follow-up here does not
  // have it wiped afterwards.
  Action act = std::move(action);
  action = nullptr;
  if (act) act();
}

// Answers the pending rewarded request, once.
void Answer(bool result) {
  // The callback leaves the state before it runs, because it may call ProcessRV again and store a
  // new one; clearing afterwards would erase that request. A second Answer finds no callback and
  // notifies nobody.
  State& s = S();
  AdsVardo::ResultNotifier notify = std::move(s.resultNotifier);
  s.resultNotifier = nullptr;
  s.nextVideoOnDismiss = false;
  if (!result) s.numberOfRVsRequired = -1;
  else s.currentRewardedChooseAdMethod = nullptr;
  if (notify) notify(result);
}

void ReportRevenue(const engine::AdSdk::AdInfo& info) {
  AnalyticsLogger::TrackAttributionRevenue(info);
  AnalyticsLogger::TrackAnalyticsRevenue(info);
}

// Shows one video of the pending request, be it the first or a later one in a chain. A request
// that cannot be shown is answered false right here, not kept waiting for a load.
void ShowRewardedAd() {
  State& s = S();
  AdsHandler* h = Handler(AdsType::Rewarded);
  bool hasAds = h && h->HasReadyAds();
  if (!AdsVardo::fullscreenAdShowing() && hasAds) {
    Contemplator::Verbose("Showing Reward Ad", LogTypes::INFO);
    // Cleared per video, otherwise the second video of a chain would have its reward taken for a
    // duplicate.
    s.rewardForCurrentVideo = false;
    h->ShowAd(s.currentRewardedChooseAdMethod);
    s.rewardedAdShowing = true;
    AudioSetting::HoldAudio();
    s.lastFullScreenAdTime = Now();
    s.lastFullScreenAdType = AdsType::Rewarded;
    return;
  }
  Contemplator::I("Something went wrong and the reward ad is not ready. Verbose Info: fullScreenAdShowing = " +
                  std::string(AdsVardo::fullscreenAdShowing() ? "True" : "False") +
                  "; handler = null: " + (h ? "False" : "True") + "; handler has ads: " + (hasAds ? "True" : "False"));
  Answer(false);
}

void EndRewardedShowing() {
  State& s = S();
  if (!s.rewardedAdShowing) return;
  s.rewardedAdShowing = false;
  AudioSetting::ReleaseAudio();
}

}  // namespace

void AdsVardo::WakeUp() { S().initialized = true; }
bool AdsVardo::initialized() { return S().initialized; }

bool AdsVardo::ShowInterstitial(Action afterLoadingAction, Action afterDismissedAction,
                                AdsHandler::ChooseAdMethod chooseAdMethod) {
  State& s = S();
  AdsHandler* h = Handler(AdsType::Interstitial);
  // The cooldown depends on the type of the last full-screen ad. If that ad was stamped at 100 s
  // and its cooldown were 30 s, an interstitial would be refused until 130 s.
  bool eligible = !OpenAppOnScreen() && !fullscreenAdShowing() &&
                  Now() - s.lastFullScreenAdTime >=
                      Configuration::AdConfiguration::GetFullScreenAdCoolDownAfter(s.lastFullScreenAdType) &&
                  h && h->HasReadyAds() && s.numberOfForceInterstitialsSkipping < 1;
  if (eligible) {
    s.afterInterstitialDisplayedAction = std::move(afterLoadingAction);
    s.afterInterstitialDismissedAction = std::move(afterDismissedAction);
    h->ShowAd(std::move(chooseAdMethod));
    s.interstitialAdShowing = true;
    AudioSetting::HoldAudio();
    s.lastFullScreenAdTime = Now();
    s.lastFullScreenAdType = AdsType::Interstitial;
    return true;
  }
  // A refused call uses up one forced skip, whichever condition refused it, and still runs both
  // actions so the caller's flow continues without an ad.
  if (s.numberOfForceInterstitialsSkipping > 0) --s.numberOfForceInterstitialsSkipping;
  if (afterLoadingAction) afterLoadingAction();
  if (afterDismissedAction) afterDismissedAction();
  s.afterInterstitialDisplayedAction = nullptr;
  s.afterInterstitialDismissedAction = nullptr;
  return false;
}

// Spends a skip without asking for an ad: with 2 pending, two calls return true and the third
// false.
bool AdsVardo::TakeForcedInterstitialSkip() {
  State& s = S();
  if (s.numberOfForceInterstitialsSkipping < 1) return false;
  --s.numberOfForceInterstitialsSkipping;
  return true;
}

void AdsVardo::ForceSkipTheNextNInterstitials(int num) {
  // Takes the larger count instead of adding: 2 pending and a request for 3 leave 3, and a later
  // request for 1 changes nothing.
  S().numberOfForceInterstitialsSkipping = std::max(S().numberOfForceInterstitialsSkipping, num);
}

void AdsVardo::ProcessRV(ResultNotifier callback, int n, AdsHandler::ChooseAdMethod chooseAdMethod) {
  if (!callback || n <= 0) return;
  State& s = S();
  if (n != 1)
    Contemplator::Verbose(
        "ProcessRV called with more than one ad required. Showing more than one ad consecutively is usually a bad "
        "idea; however, AdsVardo still manages to support. Consider showing ads one by one and alert the players "
        "in between.",
        LogTypes::INFO);
  // An unanswered earlier request is told false before it is replaced, so its caller is not left
  // waiting.
  if (s.resultNotifier) Answer(false);
  s.resultNotifier = std::move(callback);
  s.numberOfRVsRequired = n;
  s.currentRewardedChooseAdMethod = std::move(chooseAdMethod);
  ShowRewardedAd();
}

void AdsVardo::ShowOpenApp() {
  State& s = S();
  const std::string& unit = openAppID();
  if (!engine::AdSdk::IsReady(Format::AppOpen, unit)) {
    // Nothing appears on this call; it starts a load so that a later call can show the unit.
    engine::AdSdk::Load(Format::AppOpen, unit);
    return;
  }
  if (s.interstitialAdShowing || s.rewardedAdShowing) return;
  engine::AdSdk::Show(Format::AppOpen, unit);
  s.openAppAdShowing = true;
}

void AdsVardo::ShowBanner(AdsHandler::ChooseAdMethod chooseAdMethod) {
  State& s = S();
  AdsHandler* h = Handler(AdsType::Banner);
  if (s.numberOfForceNotShowingBanners <= 0 && h) {
    h->ShowAd(std::move(chooseAdMethod));
    return;
  }
  Contemplator::I("Banner is not shown: " + std::string(h ? "skipping is forced" : "there is no banner handler"));
  // Each call blocked by a forced skip consumes one, so with 2 pending the third call reaches the
  // handler.
  if (s.numberOfForceNotShowingBanners > 0) --s.numberOfForceNotShowingBanners;
}

void AdsVardo::HideBanner() {
  ++S().bannerHideRequests;
  if (AdsHandler* h = Handler(AdsType::Banner)) h->HideAllAds();
}

void AdsVardo::ForceNotShowingNextNBanners(int num) {
  if (num > 4) Contemplator::W("Skipping the next", num, "banners; so many may be a mistake.");
  S().numberOfForceNotShowingBanners = std::max(S().numberOfForceNotShowingBanners, num);
}

bool AdsVardo::CheckInterstitialIsReady() {
  AdsHandler* h = Handler(AdsType::Interstitial);
  return h && h->HasReadyAds();
}
bool AdsVardo::CheckRewardAdsIsReady() {
  AdsHandler* h = Handler(AdsType::Rewarded);
  return h && h->HasReadyAds();
}

void AdsVardo::InitializeInterstitial() {
  auto h = std::make_unique<MaxMediation::Interstitial>();
  h->OnAdDisplayedOK([](MediationNetwork, AdsType, const std::string&) {
      RunAndClear(S().afterInterstitialDisplayedAction);
    })
      .OnAdDisplayFailed([](MediationNetwork, AdsType, const std::string&) {
        State& s = S();
        // A failed display still runs whichever actions are pending, in the order a shown ad
        // would, so callers waiting on either one move on.
        s.interstitialAdShowing = false;
        AudioSetting::ReleaseAudio();
        RunAndClear(s.afterInterstitialDisplayedAction);
        RunAndClear(s.afterInterstitialDismissedAction);
      })
      .OnAdDismissed([](MediationNetwork, AdsType, const std::string&) {
        State& s = S();
        RunAndClear(s.afterInterstitialDismissedAction);
        s.interstitialAdShowing = false;
        AudioSetting::ReleaseAudio();
      })
      .OnAdRevenuePaid(ReportRevenue);
  S().handlers[AdsType::Interstitial] = std::move(h);
}

void AdsVardo::InitializeRewarded() {
  auto h = std::make_unique<MaxMediation::Rewarded>();
  h->OnAdDisplayFailed([](MediationNetwork, AdsType, const std::string&) {
      Answer(false);
      EndRewardedShowing();
    })
      .OnAdDisplayedOK([](MediationNetwork, AdsType, const std::string&) { AudioSetting::HoldAudio(); })
      .OnAdClicked([](MediationNetwork, AdsType, const std::string&) {})
      .OnAdDismissed([](MediationNetwork, AdsType, const std::string&) {
        State& s = S();
        // Ends the showing before the chain check, because ShowRewardedAd refuses while
        // rewardedAdShowing is set.
        EndRewardedShowing();
        if (!s.resultNotifier) return;
        // Closed before its reward: the request ends with nothing.
        if (!s.rewardForCurrentVideo) {
          Answer(false);
          return;
        }
        if (s.nextVideoOnDismiss) {
          s.nextVideoOnDismiss = false;
          // The handler reloads the closed unit after this listener returns, so the chain goes on
          // only if some unit is ready now; otherwise the request is answered false.
          ShowRewardedAd();
        }
      })
      .OnUserRewardPaid([](const engine::AdSdk::AdInfo&) {
        State& s = S();
        // A reward reported again for the same video, or after the request was answered, counts nothing.
        if (!s.resultNotifier || s.rewardForCurrentVideo) return;
        s.rewardForCurrentVideo = true;
        // Moves the start of the cooldown from the show to the reward.
        s.lastFullScreenAdTime = Now();
        // With n = 2, the first reward leaves 1 and marks the next video for the dismissal; the
        // second leaves 0 and answers true without waiting for its video to close.
        --s.numberOfRVsRequired;
        if (s.numberOfRVsRequired > 0) s.nextVideoOnDismiss = true;
        else Answer(true);
      })
      .OnAdRevenuePaid(ReportRevenue);
  S().handlers[AdsType::Rewarded] = std::move(h);
}

void AdsVardo::InitializeBanner() {
  auto h = std::make_unique<MaxMediation::Banner>();
  h->OnAdRevenuePaid(ReportRevenue);
  S().handlers[AdsType::Banner] = std::move(h);
}

void AdsVardo::InitializeOpenapp() {
  Contemplator::I("instantiate open app");
  State& s = S();
  // Initialising again replaces the listener instead of stacking a second one; 0 means no
  // subscription.
  if (s.openAppSubscription) engine::AdSdk::events(Format::AppOpen).hidden.Remove(s.openAppSubscription);
  s.openAppSubscription = engine::AdSdk::events(Format::AppOpen).hidden.Add([](const std::string& unit,
                                                                               const engine::AdSdk::AdInfo&) {
    if (unit != openAppID()) return;
    engine::AdSdk::Load(Format::AppOpen, openAppID());
    S().openAppAdShowing = false;
  });
  MaxMediation::SDKInitializer::RunOrWaitForInit([] { engine::AdSdk::Load(Format::AppOpen, openAppID()); });
}

AdsHandler* AdsVardo::handler(AdsType type) { return Handler(type); }
bool AdsVardo::fullscreenAdShowing() {
  return S().interstitialAdShowing || S().rewardedAdShowing || S().openAppAdShowing;
}
bool AdsVardo::interstitialAdShowing() { return S().interstitialAdShowing; }
bool AdsVardo::rewardedAdShowing() { return S().rewardedAdShowing; }
bool AdsVardo::openAppAdShowing() { return S().openAppAdShowing; }
int AdsVardo::numberOfForceInterstitialsSkipping() { return S().numberOfForceInterstitialsSkipping; }
int AdsVardo::numberOfForceNotShowingBanners() { return S().numberOfForceNotShowingBanners; }
int AdsVardo::numberOfRVsRequired() { return S().numberOfRVsRequired; }
float AdsVardo::lastFullScreenAdTime() { return S().lastFullScreenAdTime; }
AdsType AdsVardo::lastFullScreenAdType() { return S().lastFullScreenAdType; }
int AdsVardo::bannerHideRequests() { return S().bannerHideRequests; }

const std::string& AdsVardo::openAppID() {
  State& s = S();
  // The flag, not the id, marks the lookup as done, so an empty id list is not read again on each
  // call.
  if (!s.openAppRead) {
    s.openAppRead = true;
    const auto& ids = Configuration::AdConfiguration::GetAdIDs(MediationNetwork::Applovin, AdsType::OpenApp);
    if (!ids.empty()) s.openAppID = ids.front();
  }
  return s.openAppID;
}

}  // namespace Vorlo
