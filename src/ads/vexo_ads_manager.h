// The ad layer the game's screens go through: one network object per ad network (Admob never has an ad;
// Applovin drives the ad-mediation SDK). Screens ask CheckAdsLoaded first and call ShowAds only when it
// answers true. The first manager of the app run survives scene changes and sets the SDK up once; any later
// one destroys itself.
#pragma once
#include <functional>
#include <map>
#include <memory>

#include "ads/ads_types.h"
#include "ads/base_ads.h"
#include "engine/core/templates.h"
#include "framework/utilities/u_behavior.h"

namespace MuroFramework {

class VexoAdsManager : public Vorlo::UBehavior<VexoAdsManager> {
 public:
  WF_COMPONENT_NAME(VexoAdsManager)
  using Action = std::function<void()>;

  // Why the player last left the game through the game's own doing (an ad click, the rating page).
  OutGameReason outGameReason = OutGameReason::none;
  std::map<AdsNetwork, std::unique_ptr<BaseAds>> dictAdsNetwork;

  void Awake() override;
  void OnDestroy() override;

  bool CheckAdsLoaded(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType additionAdsType);
  void ShowAds(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType additionAdsType, Action callbackReward,
               Action callinterClose);
  void RequestAds(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType additionAdsType);
  void HideBanner(AdsNetwork adsNetwork, AdditionAdsType additionAdsType);
  void InitAds(AdsNetwork adsNetwork);

  // What the screens do: with a manager alive and an ad of that type loaded (network Applovin, kind
  // General), show it and answer true.
  static bool ShowIfLoaded(AdsType adsType, Action callbackReward = {});
  static bool IsLoaded(AdsType adsType);

 private:
  BaseAds* Network(AdsNetwork network);
  void ShowOpenApp();
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace MuroFramework
