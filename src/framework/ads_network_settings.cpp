/*
 * Starts from the SDK's default settings, overrides the seed and latency, then lets each
 * configured element replace one value if it parses and lies in range. A file that fails to load
 * costs a warning and leaves those values as they are.
 */
#include "framework/ads_network_settings.h"

#include <cmath>

#include "framework/configuration/xml_resource.h"
#include "framework/settings/contemplator.h"
#include "framework/settings/invariant_text.h"

namespace Vorlo::Configuration {
namespace {

void Read(const pugi::xml_document& doc, const char* element, double& value, double min, double max) {
  pugi::xml_node n = XmlResource::FindFirst(doc, element);
  if (!n) return;
  std::string text = XmlResource::TrimmedText(n);
  auto v = InvariantText::ToFloat(text);
  // A rejected value is dropped, not clamped: a fill rate of 1.5 leaves the previous value in
  // place.
  if (!v || !std::isfinite(*v) || *v < min || *v > max) {
    Contemplator::W("ad_config:", element, "must be a number from", min, "to", max, "; keeping", value);
    return;
  }
  value = *v;
}

}  // namespace

engine::AdSdk::Settings ReadAdNetworkSettings(uint64_t seed) {
  engine::AdSdk::Settings s;
  s.seed = seed;
  s.loadLatency = 1.5;
  pugi::xml_document doc;
  std::string error;
  if (!XmlResource::Load("ad_config", doc, error)) {
    Contemplator::W("Vorlo caught an error:", error);
    return s;
  }
  // Read writes through a double reference, so these two settings pass through local doubles and
  // are converted to float below.
  double close = s.interstitialCloseDelay, rewarded = s.rewardedDuration;
  Read(doc, "LocalAdFillRate", s.fillRate, 0, 1);
  Read(doc, "LocalAdLoadLatency", s.loadLatency, 0, 600);
  Read(doc, "LocalAdRewardedSeconds", rewarded, 0, 600);
  Read(doc, "LocalAdCloseDelay", close, 0, 600);
  Read(doc, "LocalAdRevenue", s.revenuePerImpression, 0, 1000);
  s.rewardedDuration = static_cast<float>(rewarded);
  s.interstitialCloseDelay = static_cast<float>(close);
  return s;
}

}  // namespace Vorlo::Configuration
