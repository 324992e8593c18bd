/*
 * Builds the table of ad unit ids from the ad configuration on first use and keeps it, next to the
 * two last-shown times, until the process state is reset. Both platform getters and the unit
 * lookup share this one table, so the first call of any of them does the reading, and the first
 * call after a reset reads again.
 */
#include "ads/ads_config.h"

#include "engine/core/engine.h"
#include "framework/configuration/ad_configuration.h"

namespace MuroFramework {
namespace {

std::map<AdsConfig::Key, std::string> Read() {
  using Vorlo::Configuration::AdConfiguration;
  std::map<AdsConfig::Key, std::string> keys;
  const std::pair<AdsNetwork, Vorlo::MediationNetwork> networks[] = {
      {AdsNetwork::Admob, Vorlo::MediationNetwork::Admob}, {AdsNetwork::Applovin, Vorlo::MediationNetwork::Applovin}};
  const std::pair<AdsType, Vorlo::AdsType> types[] = {{AdsType::Banner, Vorlo::AdsType::Banner},
                                                      {AdsType::Interstitial, Vorlo::AdsType::Interstitial},
                                                      {AdsType::RewardVideo, Vorlo::AdsType::Rewarded},
                                                      {AdsType::OpenApp, Vorlo::AdsType::OpenApp}};
  for (auto [network, mediation] : networks)
    for (auto [type, framework] : types) {
      const auto& ids = AdConfiguration::GetAdIDs(mediation, framework);
      // Only the first configured id counts. A pair without ids still gets an entry, an empty
      // string, so the table holds all 2 x 4 = 8 combinations.
      keys[{network, type, AdditionAdsType::General}] = ids.empty() ? std::string() : ids.front();
    }
  return keys;
}

struct State {
  bool read = false;
  std::map<AdsConfig::Key, std::string> keys;
};
State& S() {
  static State s;
  return s;
}
// The comma expression makes the registration run when the constant is initialized. The reset
// destroys the table's strings, so a reference from the unit lookup must not be kept across it.
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] {
  S() = State{};
  TimeMgr::lastTimeShowInter = TimeMgr::kNever;
  TimeMgr::lastTimeShowReward = TimeMgr::kNever;
}), true);

}  // namespace

float TimeMgr::lastTimeShowInter = TimeMgr::kNever;
float TimeMgr::lastTimeShowReward = TimeMgr::kNever;

const std::map<AdsConfig::Key, std::string>& AdsConfig::AdsKeyAndroid() {
  if (!S().read) {
    S().keys = Read();
    S().read = true;
  }
  return S().keys;
}
// One set of units serves both platforms here.
const std::map<AdsConfig::Key, std::string>& AdsConfig::AdsKeyIOS() { return AdsKeyAndroid(); }

const std::string& AdsConfig::UnitID(AdsNetwork network, AdsType type, AdditionAdsType kind) {
  static const std::string kNone;
  const auto& keys = AdsKeyAndroid();
  auto it = keys.find({network, type, kind});
  return it == keys.end() ? kNone : it->second;
}

const std::string& AdsConfig::SdkKey() { return Vorlo::Configuration::AdConfiguration::MaxSdkKey(); }

}  // namespace MuroFramework
