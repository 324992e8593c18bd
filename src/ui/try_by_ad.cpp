/*
 * Ties a reward to a rewarded video: the callback passed to the ad manager is first wrapped so
 * that repeated calls do nothing.
 */
#include "ui/try_by_ad.h"

#include <memory>

#include "ads/vexo_ads_manager.h"
#include "ui/video_not_available_popup.h"

namespace Wreckfall::UI::TryByAd {

std::function<void()> Once(std::function<void()> onReward) {
  // Copies of the std::function share this flag, so a call through one copy silences the others.
  auto done = std::make_shared<bool>(false);
  return [done, onReward = std::move(onReward)] {
    if (*done) return;
    *done = true;
    if (onReward) onReward();
  };
}

bool Offer(std::function<void()> onReward) {
  auto* ads = MuroFramework::VexoAdsManager::instance();
  if (ads && ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General)) {
    ads->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General, Once(std::move(onReward)), {});
    return true;
  }
  VideoNotAvailablePopup::ShowIfPresent();
  return false;
}

}  // namespace Wreckfall::UI::TryByAd
