// The local ad network's settings, read from "ad_config" beside the unit ids: "LocalAdFillRate" (0..1,
// default 1), "LocalAdLoadLatency" (real seconds, default 1.5), "LocalAdRewardedSeconds" (the rewarded
// countdown, default 10), "LocalAdCloseDelay" (seconds before an interstitial or app-open ad can be
// closed, default 3) and "LocalAdRevenue" (USD per impression, default 0.0025). A missing or unreadable
// element keeps its default; a warning names it.
#pragma once
#include <cstdint>

#include "engine/platform/ads_sdk.h"

namespace Vorlo::Configuration {

engine::AdSdk::Settings ReadAdNetworkSettings(uint64_t seed);

}  // namespace Vorlo::Configuration
