// The ad layer's own impression helper: every paid impression goes to the analytics service as
// "ad_impression" (the same event and parameters as the framework's gateway) and to the attribution service
// as an ad-revenue record.
#pragma once
#include "engine/platform/ads_sdk.h"

namespace MuroFramework {

class AdsImpression {
 public:
  static void Report(const engine::AdSdk::AdInfo& adInfo);
  static void TrackAnalyticsRevenue(const engine::AdSdk::AdInfo& adInfo);
  static void TrackAttributionRevenue(const engine::AdSdk::AdInfo& adInfo);
};

}  // namespace MuroFramework
