#include "framework/analytics_logger.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/ads_analytics.h"
#include "framework/settings/game_setting_manager.h"

namespace Vorlo {
namespace {

// The record of what was sent: a session sends a handful of distinct names again and again, so each is
// kept once and the record holds pointers to them (8 bytes an event, not a string each).
struct SentRecord {
  std::set<std::string, std::less<>> names;
  std::vector<const std::string*> order;
};
SentRecord& Sent() {
  static SentRecord s;
  [[maybe_unused]] static const bool registered = (engine::ProcessState::RegisterReset([] { s = SentRecord{}; }), true);
  return s;
}

void Send(std::string_view name, const std::vector<engine::AnalyticsService::Parameter>& parameters) {
  if (!AnalyticsLogger::IsAnalyticsOn()) return;
  try {
    SentRecord& sent = Sent();
    auto it = sent.names.find(name);
    if (it == sent.names.end()) it = sent.names.emplace(name).first;
    sent.order.push_back(&*it);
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

std::vector<std::string> AnalyticsLogger::sentEvents() {
  std::vector<std::string> out;
  out.reserve(Sent().order.size());
  for (const std::string* name : Sent().order) out.push_back(*name);
  return out;
}

}  // namespace Vorlo
