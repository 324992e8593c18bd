// The ad layer's settings: the unit id of every (network, type, kind), the app ids and SDK key, and the
// spacing of interstitials (90 s of game time) and rewarded videos (none). Unit ids and the key come from
// the ad configuration ("ad_config": the first unit listed for each network and type).
#pragma once
#include <limits>
#include <map>
#include <string>
#include <tuple>

#include "ads/ads_types.h"

namespace MuroFramework {

class AdsConfig {
 public:
  using Key = std::tuple<AdsNetwork, AdsType, AdditionAdsType>;
  static const std::map<Key, std::string>& AdsKeyAndroid();
  static const std::map<Key, std::string>& AdsKeyIOS();
  // The Android table's unit, empty when none is configured.
  static const std::string& UnitID(AdsNetwork network, AdsType type, AdditionAdsType kind = AdditionAdsType::General);
  static constexpr const char* AppIdAndroid = "wf-applovin-app-android";
  static constexpr const char* AppIdIOS = "wf-applovin-app-ios";
  static const std::string& SdkKey();

  static constexpr float Interstitial_Delay = 90.0f;
  static constexpr float RewardVideo_Delay = 0.0f;
};

// When each kind of ad was last shown, in scaled game seconds; the first of each kind is never held back.
class TimeMgr {
 public:
  static float lastTimeShowInter;
  static float lastTimeShowReward;
  static constexpr float kNever = std::numeric_limits<float>::lowest();
};

}  // namespace MuroFramework
