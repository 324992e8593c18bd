#include "framework/analytics_logger.h"

#include <cctype>

#include "engine/core/engine.h"
#include "engine/platform/ads_analytics.h"
#include "framework/settings/game_setting_manager.h"

namespace Vorlo {
namespace {

std::vector<std::string>& Sent() {
  static std::vector<std::string> s;
  [[maybe_unused]] static const bool registered = (engine::ProcessState::RegisterReset([] { s.clear(); }), true);
  return s;
}

void Send(std::string_view name, const std::vector<engine::AnalyticsService::Parameter>& parameters) {
  if (!AnalyticsLogger::IsAnalyticsOn()) return;
  try {
    Sent().emplace_back(name);
    engine::AnalyticsService::RecordEvent(name, parameters);
  } catch (...) {
    // Analytics never disturbs the game.
  }
}

}  // namespace

bool AnalyticsLogger::IsValidParameterName(std::string_view n) {
  if (n.empty() || n.size() > 100 || !std::isalpha(static_cast<unsigned char>(n[0]))) return false;
  for (char c : n)
    if (c == ' ' || std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

void AnalyticsLogger::LogEvent(std::string_view name) { Send(name, {}); }

void AnalyticsLogger::LogEvent(std::string_view name, const Parameters& parameters) {
  std::vector<engine::AnalyticsService::Parameter> list;
  for (auto& [n, v] : parameters) {
    if (!IsValidParameterName(n)) return;
    list.push_back({n, v});
  }
  Send(name, list);
}

void AnalyticsLogger::TrackAnalyticsRevenue(const engine::AdSdk::AdInfo& info) {
  Send("ad_impression", {{"ad_platform", "AppLovin"},
                         {"ad_source", info.networkName},
                         {"ad_unit_name", info.adUnitIdentifier},
                         {"value", {}, info.revenue, true},
                         {"currency", "USD"}});
}

void AnalyticsLogger::LogAttributionEvent(std::string_view) {}
void AnalyticsLogger::TrackAttributionRevenue(const engine::AdSdk::AdInfo&) {}

bool AnalyticsLogger::IsAnalyticsOn() {
  // The settings store forgets declarations on a process reset; declare again whenever it is missing.
  if (!GameSettingManager::DoesSettingKeyExist(kSwitchKey)) GameSettingManager::DeclareSettingKey(kSwitchKey, true);
  return GameSettingManager::GetSettingKeyInBool(kSwitchKey, true);
}

void AnalyticsLogger::SetAnalyticsOn(bool on) {
  if (!GameSettingManager::DoesSettingKeyExist(kSwitchKey)) GameSettingManager::DeclareSettingKey(kSwitchKey, true);
  GameSettingManager::SetSettingValueInBool(kSwitchKey, on);
}

const std::vector<std::string>& AnalyticsLogger::sentEvents() { return Sent(); }

}  // namespace Vorlo
