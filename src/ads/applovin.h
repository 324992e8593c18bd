// The ad layer's mediation network: banners, interstitials and rewarded videos of kind General through the
// ad-mediation SDK. Interstitials are spaced at least 90 s of game time apart (an app-open ad counts as
// one); failed loads retry after 2, 4, 8, 16, 32, then 64 s of real time; a click on an ad notes that the
// player left the game through it. A rewarded video's reward action runs once, for the video it was given
// with.
#pragma once
#include <memory>
#include <vector>

#include "ads/base_ads.h"

namespace MuroFramework {

class Applovin final : public BaseAds {
 public:
  Applovin() = default;
  ~Applovin() override;

  bool isBannerRequested = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;

  void Init() override;
  void RequestBanner(AdditionAdsType kind) override;
  void RequestInterstitial(AdditionAdsType kind) override;
  void RequestRewardvideo(AdditionAdsType kind) override;
  void ShowBanner(AdditionAdsType kind) override;
  void HideBanner(AdditionAdsType kind) override;
  void ShowInterstitial(AdditionAdsType kind, Action close) override;
  void ShowRewardvideo(AdditionAdsType kind, Action reward) override;
  bool IsBannerLoaded(AdditionAdsType kind) override;
  bool IsInterstitialLoaded(AdditionAdsType kind) override;
  bool IsRewardVideoLoaded(AdditionAdsType kind) override;

  static float RetryDelay(int attempts);

 private:
  void OnSdkInitialized();
  void SetUpRewarded();
  void SetUpBanner();
  void SetUpInterstitial();
  void LoadLater(int format, float delay);

  std::vector<std::function<void()>> unsubscribe_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool setUp_ = false;
};

}  // namespace MuroFramework
