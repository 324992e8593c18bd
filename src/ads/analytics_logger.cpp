/*
 * Keeps the names of logged events in one in-process list that a state reset empties. Parameters
 * are checked but not stored, and one bad name drops the whole event.
 */
#include "ads/analytics_logger.h"

#include <cctype>

#include "engine/core/engine.h"

namespace Vorlo {
namespace {
std::vector<std::string>& Sent() {
  static std::vector<std::string> s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s.clear(); }), true);
  (void)registered;
  return s;
}
// Takes 1 to 100 characters, a letter first, no space or digit: "ad_unit" passes, "level2" and
// "_id" do not.
bool ValidParameterName(const std::string& n) {
  if (n.empty() || n.size() > 100 || !std::isalpha(static_cast<unsigned char>(n[0]))) return false;
  for (char c : n)
    if (c == ' ' || std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
}  // namespace

void AnalyticsLogger::LogEvent(std::string_view name) { Sent().emplace_back(name); }

void AnalyticsLogger::LogEvent(std::string_view name, const Parameters& parameters) {
  for (auto& [n, v] : parameters)
    if (!ValidParameterName(n)) return;
  Sent().emplace_back(name);
}

const std::vector<std::string>& AnalyticsLogger::sentEvents() { return Sent(); }

}  // namespace Vorlo
