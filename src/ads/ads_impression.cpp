/*
 * Passes one paid impression to two receivers, the analytics gateway and the attribution record;
 * of the two paths, only the attribution one tests the analytics switch here.
 */
#include "ads/ads_impression.h"

#include "engine/platform/ads_analytics.h"
#include "framework/analytics_logger.h"

namespace MuroFramework {

void AdsImpression::Report(const engine::AdSdk::AdInfo& adInfo) {
  TrackAnalyticsRevenue(adInfo);
  TrackAttributionRevenue(adInfo);
}

void AdsImpression::TrackAnalyticsRevenue(const engine::AdSdk::AdInfo& adInfo) {
  Vorlo::AnalyticsLogger::TrackAnalyticsRevenue(adInfo);
}

void AdsImpression::TrackAttributionRevenue(const engine::AdSdk::AdInfo& adInfo) {
  // The attribution record names the ad, never the player.
  if (!Vorlo::AnalyticsLogger::IsAnalyticsOn()) return;
  // The currency is a fixed "USD": the revenue goes out unconverted, as the SDK gave it.
  engine::AnalyticsService::RecordAdRevenue("applovin_max_sdk", adInfo.revenue, "USD", adInfo.networkName,
                                            adInfo.adUnitIdentifier, adInfo.placement);
}

}  // namespace MuroFramework
