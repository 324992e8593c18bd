/*
 * Routes ad requests by network and type, and handles app-open ads itself. Awake creates and owns
 * the networks, starts Applovin and subscribes to the app-open events; banners, interstitials and
 * rewarded videos are then passed to the BaseAds object found by Network(). App-open ads go
 * straight to the SDK with one unit. Interstitials and app-open ads share
 * TimeMgr::lastTimeShowInter, which spaces them.
 */
#include "ads/vexo_ads_manager.h"

#include "ads/ads_config.h"
#include "ads/ads_impression.h"
#include "ads/applovin.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/ads_sdk.h"
#include "framework/ads_vardo.h"
#include "framework/settings/contemplator.h"

namespace MuroFramework {
namespace {
using engine::AdSdk::Format;
const std::string& OpenAppUnit() { return AdsConfig::UnitID(AdsNetwork::Applovin, AdsType::OpenApp); }
}  // namespace

void VexoAdsManager::Awake() {
  // A later copy leaves before it creates networks or subscribes, so its OnDestroy finds both
  // containers empty.
  if (VexoAdsManager* other = instance(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  Vorlo::UBehavior<VexoAdsManager>::Awake();
  // One manager for the whole app run: a second one would start the SDK and subscribe to it again.
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  dictAdsNetwork[AdsNetwork::Admob] = std::make_unique<Admob>();
  // Networks must be in the map before InitAds, which silently does nothing for one it cannot
  // find.
  dictAdsNetwork[AdsNetwork::Applovin] = std::make_unique<Applovin>();
  InitAds(AdsNetwork::Applovin);
  auto& e = engine::AdSdk::events(Format::AppOpen);
  int hidden = e.hidden.Add([](const std::string& unit, const engine::AdSdk::AdInfo&) {
    // A shown ad is used up, so the next one is loaded as soon as this one closes. The unit test
    // is needed because the event covers the whole format.
    if (unit == OpenAppUnit()) engine::AdSdk::Load(Format::AppOpen, OpenAppUnit());
  });
  int revenue = e.revenuePaid.Add([](const std::string& unit, const engine::AdSdk::AdInfo& info) {
    if (unit == OpenAppUnit()) AdsImpression::Report(info);
  });
  // The ids are captured by value, since the undo action runs in OnDestroy, long after these
  // locals are gone.
  unsubscribe_.push_back([hidden, revenue] {
    engine::AdSdk::events(Format::AppOpen).hidden.Remove(hidden);
    engine::AdSdk::events(Format::AppOpen).revenuePaid.Remove(revenue);
  });
  engine::AdSdk::Load(Format::AppOpen, OpenAppUnit());
}

void VexoAdsManager::OnDestroy() {
  // The handlers go first, then the networks; pointers obtained from Network() are invalid after
  // the clear.
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
  dictAdsNetwork.clear();
}

// The map keeps ownership, so callers must not delete the result or hold it past OnDestroy. An
// unregistered network gives nullptr, which the callers treat as nothing loaded or nothing to do.
BaseAds* VexoAdsManager::Network(AdsNetwork network) {
  auto it = dictAdsNetwork.find(network);
  return it == dictAdsNetwork.end() ? nullptr : it->second.get();
}

bool VexoAdsManager::CheckAdsLoaded(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType kind) {
  BaseAds* n = Network(adsNetwork);
  if (!n) return false;
  switch (adsType) {
    case AdsType::Banner: return n->IsBannerLoaded(kind);
    case AdsType::Interstitial: return n->IsInterstitialLoaded(kind);
    case AdsType::RewardVideo: return n->IsRewardVideoLoaded(kind);
    // The unit is fixed, so the kind is ignored and the network only has to exist.
    case AdsType::OpenApp: return engine::AdSdk::IsReady(Format::AppOpen, OpenAppUnit());
  }
  return false;
}

void VexoAdsManager::ShowAds(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType kind, Action callbackReward,
                             Action callinterClose) {
  BaseAds* n = Network(adsNetwork);
  if (!n) return;
  // For interstitials the order of the tests matters, because taking the skip uses it up and &&
  // reaches it last. With the 90 s spacing and the last ad at 100 s, an ask at 150 s leaves the
  // skip pending, while a loaded ad asked for at 200 s consumes it.
  switch (adsType) {
    case AdsType::Banner: n->ShowBanner(kind); break;
    case AdsType::Interstitial:
      // The rating prompts ask the orchestrator to keep the next interstitial off their dialog; only an
      // interstitial that would really show uses the skip up.
      if (n->IsInterstitialLoaded(kind) &&
          engine::Time::time() - TimeMgr::lastTimeShowInter >= AdsConfig::Interstitial_Delay &&
          Vorlo::AdsVardo::TakeForcedInterstitialSkip()) {
        Vorlo::Contemplator::I("Interstitial skipped for the rating prompt");
        return;
      }
      n->ShowInterstitial(kind, std::move(callinterClose));
      break;
    case AdsType::RewardVideo: n->ShowRewardvideo(kind, std::move(callbackReward)); break;
    case AdsType::OpenApp: ShowOpenApp(); break;
  }
}

void VexoAdsManager::ShowOpenApp() {
  const std::string& unit = OpenAppUnit();
  // An ask without a ready ad only starts a load. It returns before the time stamp below, so
  // interstitials are not held back by an ad that was not shown.
  if (!engine::AdSdk::IsReady(Format::AppOpen, unit)) {
    engine::AdSdk::Load(Format::AppOpen, unit);
    return;
  }
  engine::AdSdk::Show(Format::AppOpen, unit);
  // An app-open ad holds interstitials back as one would.
  TimeMgr::lastTimeShowInter = engine::Time::time();
}

void VexoAdsManager::RequestAds(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType kind) {
  BaseAds* n = Network(adsNetwork);
  if (!n) return;
  switch (adsType) {
    case AdsType::Banner: n->RequestBanner(kind); break;
    case AdsType::Interstitial: n->RequestInterstitial(kind); break;
    case AdsType::RewardVideo: n->RequestRewardvideo(kind); break;
    // Nothing to pass on: app-open loads are started by Awake, by the hidden handler and by
    // ShowOpenApp when no ad is ready.
    case AdsType::OpenApp: break;
  }
}

void VexoAdsManager::HideBanner(AdsNetwork adsNetwork, AdditionAdsType kind) {
  if (BaseAds* n = Network(adsNetwork)) n->HideBanner(kind);
}

void VexoAdsManager::InitAds(AdsNetwork adsNetwork) {
  if (BaseAds* n = Network(adsNetwork)) n->Init();
}

// Can be called before the manager exists or after it is gone; the answer is then false.
bool VexoAdsManager::IsLoaded(AdsType adsType) {
  VexoAdsManager* ads = instance();
  return ads && ads->CheckAdsLoaded(AdsNetwork::Applovin, adsType, AdditionAdsType::General);
}

// With nothing loaded it returns false and drops the reward action without running it. True means
// an ad was ready and ShowAds was called; an interstitial may still give way to a pending rating
// skip.
bool VexoAdsManager::ShowIfLoaded(AdsType adsType, Action callbackReward) {
  if (!IsLoaded(adsType)) return false;
  // instance() needs no check here, because IsLoaded is true only when the manager exists.
  instance()->ShowAds(AdsNetwork::Applovin, adsType, AdditionAdsType::General, std::move(callbackReward), {});
  return true;
}

WF_REGISTER_COMPONENT(VexoAdsManager);

}  // namespace MuroFramework
