/*
 * Runs one ad network through the SDK. Setup subscribes handlers for rewarded, banner and
 * interstitial ads and asks for the first ads; for the two full-screen formats the handlers then
 * load the next ad after a dismissal, a failed display or, with a growing wait, a failed load. The
 * SDK's events are shared per format, so each ad handler first checks that the unit is its own.
 * The reward callback waits in a member between the show call and the reward event, and each group
 * of subscriptions leaves an undo entry for the destructor.
 */
#include "ads/applovin.h"

#include <algorithm>
#include <cmath>

#include "ads/ads_config.h"
#include "ads/ads_impression.h"
#include "ads/vexo_ads_manager.h"
#include "engine/core/time.h"
#include "engine/platform/ads_sdk.h"
#include "framework/scheduler/g_watcher.h"
#include "framework/settings/contemplator.h"

namespace MuroFramework {
namespace {

using engine::AdSdk::AdInfo;
using engine::AdSdk::ErrorInfo;
using engine::AdSdk::Format;
using Vorlo::Contemplator;

const std::string& Unit(AdsType type) { return AdsConfig::UnitID(AdsNetwork::Applovin, type); }

// Flags an ad click on the manager, if there is one. The rewarded and interstitial handlers use
// it; the banner's click is just logged.
void NoteClick() {
  if (VexoAdsManager* m = VexoAdsManager::instance()) m->outGameReason = OutGameReason::clickAds;
}

}  // namespace

// Several handlers hold a raw pointer to this object, so they must be off the SDK's events before
// it goes.
Applovin::~Applovin() {
  for (auto& undo : unsubscribe_) undo();
}

// Doubles the wait with each failure in a row, up to a cap: attempt 1 gives 2, attempt 3 gives 8,
// attempt 6 and later give 64.
float Applovin::RetryDelay(int attempts) { return std::pow(2.0f, static_cast<float>(std::min(6, attempts))); }

void Applovin::Init() {
  adsNetwork = AdsNetwork::Applovin;
  if (engine::AdSdk::IsInitialized()) {
    OnSdkInitialized();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  // Subscribed before the SDK is started below, so an initialization that completes within that
  // call is not missed. The weak token keeps the handler from using a destroyed object.
  int id = engine::AdSdk::initialized().Add([this, alive] {
    if (alive.lock()) OnSdkInitialized();
  });
  unsubscribe_.push_back([id] { engine::AdSdk::initialized().Remove(id); });
  engine::AdSdk::SetSdkKey(AdsConfig::SdkKey());
  engine::AdSdk::InitializeSdk();
}

void Applovin::OnSdkInitialized() {
  // Without this guard a second announcement would add the handlers again, and one failed load
  // would then count as two.
  if (setUp_) return;  // the SDK is set up once per app run
  setUp_ = true;
  SetUpRewarded();
  SetUpBanner();
  SetUpInterstitial();
}

void Applovin::LoadLater(int format, float delay) {
  std::weak_ptr<bool> alive = alive_;
  Format f = static_cast<Format>(format);
  // Any format but Rewarded ends up with the interstitial unit, so pass only these two formats.
  AdsType type = f == Format::Rewarded ? AdsType::RewardVideo : AdsType::Interstitial;
  // Real time: slow motion and pause must not stretch the wait.
  Vorlo::GWatcher::Schedule([alive, f, type] {
    // A load still waiting when the object is destroyed is dropped.
    if (alive.lock()) engine::AdSdk::Load(f, Unit(type));
  }, delay, true);
}

void Applovin::SetUpRewarded() {
  engine::AdSdk::Events& e = engine::AdSdk::events(Format::Rewarded);
  auto mine = [](const std::string& unit) { return unit == Unit(AdsType::RewardVideo); };
  auto reload = [] { engine::AdSdk::Load(Format::Rewarded, Unit(AdsType::RewardVideo)); };
  std::vector<std::function<void()>>& undo = unsubscribe_;
  int a = e.loaded.Add([this, mine](const std::string& u, const AdInfo&) {
    // A successful load ends the streak, so the next failure waits 2 again.
    if (mine(u)) rewardedRetryAttempt = 0;
  });
  int b = e.loadFailed.Add([this, mine](const std::string& u, const ErrorInfo& err) {
    if (!mine(u)) return;
    // Counted before the delay is worked out: the first failure waits 2, not 1.
    ++rewardedRetryAttempt;
    Contemplator::I("Rewarded ad failed to load with error code: " + err.codeName);
    LoadLater(static_cast<int>(Format::Rewarded), RetryDelay(rewardedRetryAttempt));
  });
  int c = e.displayFailed.Add([mine, reload](const std::string& u, const ErrorInfo& err, const AdInfo&) {
    if (!mine(u)) return;
    Contemplator::I("Rewarded ad failed to display with error code: " + err.codeName);
    // Reloads at once and leaves the retry count alone; the growing wait is for failed loads.
    reload();
  });
  int d = e.clicked.Add([mine](const std::string& u, const AdInfo&) {
    if (mine(u)) NoteClick();
  });
  int f = e.hidden.Add([mine, reload](const std::string& u, const AdInfo&) {
    if (!mine(u)) return;
    Contemplator::I("Rewarded ad dismissed");
    reload();
  });
  int g = e.rewardReceived.Add([this, mine](const std::string& u, const engine::AdSdk::Reward&, const AdInfo&) {
    if (!mine(u)) return;
    // Taken before it runs: a reward reported twice is credited once.
    Action reward = std::move(callbackRewardvideoDone);
    // Moving from the member need not leave it empty, so it is cleared by hand. Doing so before
    // the call keeps a callback that is stored while the reward runs.
    callbackRewardvideoDone = nullptr;
    if (reward) reward();
    Contemplator::I("Rewarded ad received reward");
  });
  int h = e.revenuePaid.Add([mine](const std::string& u, const AdInfo& info) {
    if (!mine(u)) return;
    Contemplator::I("Rewarded ad revenue paid");
    AdsImpression::Report(info);
  });
  // Captures the subscription ids by value, since these locals are gone by the time the destructor
  // runs the entry.
  undo.push_back([=] {
    engine::AdSdk::Events& ev = engine::AdSdk::events(Format::Rewarded);
    ev.loaded.Remove(a), ev.loadFailed.Remove(b), ev.displayFailed.Remove(c), ev.clicked.Remove(d);
    ev.hidden.Remove(f), ev.rewardReceived.Remove(g), ev.revenuePaid.Remove(h);
  });
  // The first load comes after the handlers are in place, so that its outcome reaches them.
  reload();
}

void Applovin::SetUpBanner() {
  engine::AdSdk::Events& e = engine::AdSdk::events(Format::Banner);
  auto mine = [](const std::string& unit) { return unit == Unit(AdsType::Banner); };
  int a = e.loaded.Add([mine](const std::string& u, const AdInfo&) {
    if (mine(u)) Contemplator::I("Banner ad loaded");
  });
  // A failed banner load is just logged; no retry is scheduled from here.
  int b = e.loadFailed.Add([mine](const std::string& u, const ErrorInfo& err) {
    if (mine(u)) Contemplator::I("Banner ad failed to load with error code: " + err.codeName);
  });
  int c = e.clicked.Add([mine](const std::string& u, const AdInfo&) {
    if (mine(u)) Contemplator::I("Banner ad clicked");
  });
  int d = e.revenuePaid.Add([mine](const std::string& u, const AdInfo& info) {
    if (!mine(u)) return;
    Contemplator::I("Banner ad revenue paid");
    AdsImpression::Report(info);
  });
  unsubscribe_.push_back([=] {
    engine::AdSdk::Events& ev = engine::AdSdk::events(Format::Banner);
    ev.loaded.Remove(a), ev.loadFailed.Remove(b), ev.clicked.Remove(c), ev.revenuePaid.Remove(d);
  });
  engine::AdSdk::CreateBanner(Unit(AdsType::Banner), engine::AdSdk::BannerPosition::BottomCenter,
                              engine::Color::From8(0x1E, 0x1B, 0x2E));  // the game's ink, its black
  isBannerRequested = true;
}

void Applovin::SetUpInterstitial() {
  engine::AdSdk::Events& e = engine::AdSdk::events(Format::Interstitial);
  auto mine = [](const std::string& unit) { return unit == Unit(AdsType::Interstitial); };
  auto reload = [] { engine::AdSdk::Load(Format::Interstitial, Unit(AdsType::Interstitial)); };
  int a = e.loaded.Add([this, mine](const std::string& u, const AdInfo&) {
    if (mine(u)) interstitialRetryAttempt = 0;
  });
  int b = e.loadFailed.Add([this, mine](const std::string& u, const ErrorInfo& err) {
    if (!mine(u)) return;
    // Counted apart from the rewarded retries, so trouble with one format does not lengthen the
    // other's wait.
    ++interstitialRetryAttempt;
    Contemplator::I("Interstitial failed to load with error code: " + err.codeName);
    LoadLater(static_cast<int>(Format::Interstitial), RetryDelay(interstitialRetryAttempt));
  });
  int c = e.displayFailed.Add([mine, reload](const std::string& u, const ErrorInfo&, const AdInfo&) {
    if (mine(u)) reload();
  });
  int d = e.hidden.Add([mine, reload](const std::string& u, const AdInfo&) {
    if (mine(u)) reload();
  });
  int f = e.revenuePaid.Add([mine](const std::string& u, const AdInfo& info) {
    if (!mine(u)) return;
    Contemplator::I("Interstitial revenue paid");
    AdsImpression::Report(info);
  });
  int g = e.clicked.Add([mine](const std::string& u, const AdInfo&) {
    if (mine(u)) NoteClick();
  });
  unsubscribe_.push_back([=] {
    engine::AdSdk::Events& ev = engine::AdSdk::events(Format::Interstitial);
    ev.loaded.Remove(a), ev.loadFailed.Remove(b), ev.displayFailed.Remove(c), ev.hidden.Remove(d);
    ev.revenuePaid.Remove(f), ev.clicked.Remove(g);
  });
  reload();
}

// Does nothing, as setup already creates the banner.
void Applovin::RequestBanner(AdditionAdsType) {}
void Applovin::RequestInterstitial(AdditionAdsType) {
  engine::AdSdk::Load(Format::Interstitial, Unit(AdsType::Interstitial));
}
void Applovin::RequestRewardvideo(AdditionAdsType) {
  engine::AdSdk::Load(Format::Rewarded, Unit(AdsType::RewardVideo));
}
void Applovin::ShowBanner(AdditionAdsType) { engine::AdSdk::ShowBanner(Unit(AdsType::Banner)); }
void Applovin::HideBanner(AdditionAdsType) { engine::AdSdk::HideBanner(Unit(AdsType::Banner)); }

void Applovin::ShowInterstitial(AdditionAdsType, Action close) {
  float now = engine::Time::time();
  // Shown at 100 s, an ad blocks a call at 150 s (50 < 90) but not one at 190 s. Before the first
  // ad the stored time is the lowest float, so the difference is huge and passes.
  if (now - TimeMgr::lastTimeShowInter < AdsConfig::Interstitial_Delay) return;
  callbackInterstitialClose = std::move(close);
  const std::string& unit = Unit(AdsType::Interstitial);
  if (engine::AdSdk::IsReady(Format::Interstitial, unit)) {
    // Stamped only when an ad is ready, so a call that finds none does not start the spacing.
    TimeMgr::lastTimeShowInter = now;
    engine::AdSdk::Show(Format::Interstitial, unit);
  }
}

void Applovin::ShowRewardvideo(AdditionAdsType, Action reward) {
  float now = engine::Time::time();
  if (now - TimeMgr::lastTimeShowReward < AdsConfig::RewardVideo_Delay) return;
  // Stored before the show call, because the reward event takes the callback from this member and
  // could fire within that call.
  callbackRewardvideoDone = std::move(reward);
  const std::string& unit = Unit(AdsType::RewardVideo);
  if (engine::AdSdk::IsReady(Format::Rewarded, unit)) {
    engine::AdSdk::Show(Format::Rewarded, unit);
    TimeMgr::lastTimeShowReward = now;
  }
}

// True once setup has created the banner, whether or not its ad has loaded.
bool Applovin::IsBannerLoaded(AdditionAdsType) { return isBannerRequested; }
bool Applovin::IsInterstitialLoaded(AdditionAdsType) {
  return engine::AdSdk::IsReady(Format::Interstitial, Unit(AdsType::Interstitial));
}
bool Applovin::IsRewardVideoLoaded(AdditionAdsType) {
  return engine::AdSdk::IsReady(Format::Rewarded, Unit(AdsType::RewardVideo));
}

}  // namespace MuroFramework
