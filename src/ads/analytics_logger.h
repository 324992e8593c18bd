// The game's gateway to the analytics service: named events, optionally with parameters. Failures are
// swallowed; an event with an invalid parameter name is dropped whole.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorlo {

class AnalyticsLogger {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  static void LogEvent(std::string_view customEventName);
  static void LogEvent(std::string_view customEventName, const Parameters& parameters);
  // Event names sent since the process state was last reset, in order.
  static const std::vector<std::string>& sentEvents();
};

}  // namespace Vorlo
