#include "ads/vexo_ads_manager.h"

#include "engine/core/game_object.h"

namespace MuroFramework {

bool VexoAdsManager::CheckAdsLoaded(AdsNetwork, AdsType, AdditionAdsType) { return false; }

void VexoAdsManager::ShowAds(AdsNetwork, AdsType, AdditionAdsType, Action, Action) {}

bool VexoAdsManager::IsLoaded(AdsType adsType) {
  VexoAdsManager* ads = instance();
  return ads && ads->CheckAdsLoaded(AdsNetwork::Applovin, adsType, AdditionAdsType::General);
}

bool VexoAdsManager::ShowIfLoaded(AdsType adsType, Action callbackReward) {
  if (!IsLoaded(adsType)) return false;
  instance()->ShowAds(AdsNetwork::Applovin, adsType, AdditionAdsType::General, std::move(callbackReward), {});
  return true;
}

WF_REGISTER_COMPONENT(VexoAdsManager);

}  // namespace MuroFramework
