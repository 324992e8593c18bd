// One ad network of the ad layer. The base does nothing and has nothing loaded; showing stores the action
// given. Admob is such a network in this game: it never has an ad.
#pragma once
#include <functional>

#include "ads/ads_types.h"

namespace MuroFramework {

class BaseAds {
 public:
  using Action = std::function<void()>;
  virtual ~BaseAds() = default;

  Action callbackRewardvideoDone;
  Action callbackInterstitialClose;
  AdsNetwork adsNetwork = AdsNetwork::Admob;

  virtual void Init() {}
  virtual void RequestBanner(AdditionAdsType) {}
  virtual void RequestInterstitial(AdditionAdsType) {}
  virtual void RequestRewardvideo(AdditionAdsType) {}
  virtual void ShowBanner(AdditionAdsType) {}
  virtual void HideBanner(AdditionAdsType) {}
  virtual void ShowInterstitial(AdditionAdsType, Action close) { callbackInterstitialClose = std::move(close); }
  virtual void ShowRewardvideo(AdditionAdsType, Action reward) { callbackRewardvideoDone = std::move(reward); }
  virtual void ShowOpenApp(AdditionAdsType) {}
  virtual bool IsBannerLoaded(AdditionAdsType) { return false; }
  virtual bool IsInterstitialLoaded(AdditionAdsType) { return false; }
  virtual bool IsRewardVideoLoaded(AdditionAdsType) { return false; }
};

class Admob final : public BaseAds {};

}  // namespace MuroFramework
