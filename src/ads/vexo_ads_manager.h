// The ad layer the game's screens go through. Screens ask CheckAdsLoaded first and call ShowAds only when
// it answers true. Until the ad networks are wired in, no network ever has an ad loaded, so screens carry
// on as after a declined ad.
#pragma once
#include <functional>

#include "engine/core/templates.h"
#include "framework/utilities/u_behavior.h"

enum class AdsNetwork { Admob = 0, Applovin = 1 };
enum class AdsType { Banner = 0, Interstitial = 1, RewardVideo = 2, OpenApp = 3 };
enum class AdditionAdsType { General = 0 };
enum class OutGameReason { none = 0, clickAds = 1, rate = 2 };

namespace MuroFramework {

class VexoAdsManager : public Vorlo::UBehavior<VexoAdsManager> {
 public:
  WF_COMPONENT_NAME(VexoAdsManager)
  using Action = std::function<void()>;

  OutGameReason outGameReason = OutGameReason::none;

  bool CheckAdsLoaded(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType additionAdsType);
  void ShowAds(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType additionAdsType, Action callbackReward,
               Action callinterClose);

  // What the screens do: with a manager in the scene and an ad of that type loaded (network Applovin,
  // kind General), show it and answer true.
  static bool ShowIfLoaded(AdsType adsType, Action callbackReward = {});
  static bool IsLoaded(AdsType adsType);
};

}  // namespace MuroFramework
