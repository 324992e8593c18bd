// Advertising settings, read once at first use from "ad_config" (XML): the ad unit ids of every mediation
// network and ad type (element "Android" + network + type + "AdUnitId", repeated once per id), the
// mediation SDK key ("MaxSdkKey") and the cool-downs after each kind of full-screen ad
// ("afterInterstitialAdCoolDown", "afterRewardedAdCoolDown", "afterOpenAppAdCoolDown", seconds, 60 each
// by default). Reading stops at the first failure, keeping what was read before it.
#pragma once
#include <string>
#include <vector>

#include "framework/configuration/ad_types.h"

namespace Vorlo::Configuration {

class AdConfiguration {
 public:
  static constexpr float kDefaultCoolDown = 60;

  // Empty when none is configured (or the resource could not be read).
  static const std::vector<std::string>& GetAdIDs(MediationNetwork network, AdsType type);
  // Seconds; a type that is not full-screen warns and gives 0.
  static float GetFullScreenAdCoolDownAfter(AdsType type);

  static const std::string& MaxSdkKey();
  static float afterInterstitialAdCoolDown();
  static float afterRewardedAdCoolDown();
  static float afterOpenAppAdCoolDown();
};

}  // namespace Vorlo::Configuration
