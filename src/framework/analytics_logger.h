// The game's only gateway to the analytics service: named events, optionally with parameters, and the
// revenue of every paid ad impression ("ad_impression"). An event with an invalid parameter name (longer
// than 100 characters, a blank or a digit in it, or not starting with a letter) is dropped whole, silently.
// Every failure inside the service is swallowed; the caller is never told.
//
// The player's analytics switch ("analyticsOn" in the settings store, on by default) turns sending off.
// Events carry the game's own names and ids only: nothing about the player or the device.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/ads_sdk.h"

namespace Vorlo {

class AnalyticsLogger {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  static constexpr std::string_view kSwitchKey = "analyticsOn";

  static void LogEvent(std::string_view customEventName);
  static void LogEvent(std::string_view customEventName, const Parameters& parameters);
  // Sends "ad_impression" for the SDK's ad-info record.
  static void TrackAnalyticsRevenue(const engine::AdSdk::AdInfo& impressionData);
  // The attribution service is reached only through the ad layer's impression helper; these accept their
  // argument and do nothing.
  static void LogAttributionEvent(std::string_view eventkey);
  static void TrackAttributionRevenue(const engine::AdSdk::AdInfo& adInfo);

  static bool IsAnalyticsOn();
  static void SetAnalyticsOn(bool on);

  // Whether a parameter name is one the service takes.
  static bool IsValidParameterName(std::string_view name);
  // Event names sent since the process state was last reset, in order (a copy).
  static std::vector<std::string> sentEvents();
};

}  // namespace Vorlo
