/*
 * Tracks which units of one network and type are ready and turns a show request into a single unit
 * id. The configured ids are copied in at construction; loading starts when an adapter reports the
 * SDK ready through _OnSDKInitComplete, and from then on the event entry points keep units
 * stocked: a failed load is retried later, while a failed display or a dismissal triggers a new
 * load at once. ShowAd gathers the ready ids and lets the chooser pick, falling back to a random
 * choice.
 */
#include "framework/ads_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "framework/configuration/ad_configuration.h"
#include "framework/scheduler/g_watcher.h"
#include "framework/settings/contemplator.h"

namespace Vorlo {

AdsHandler::SelectiveUnitIDChooseAdMethod::SelectiveUnitIDChooseAdMethod(const std::vector<std::string>* unitIDs) {
  // A null list leaves the set empty, so the choice falls through to a random ready ad.
  if (unitIDs) unitID.insert(unitIDs->begin(), unitIDs->end());
}

std::string AdsHandler::SelectiveUnitIDChooseAdMethod::ChooseAdMethod(const std::vector<AdInfo>& readyAds) const {
  // Ids are tested in the order of readyAds, not of the list given: with a, b ready and b, a
  // preferred, a is picked.
  for (const AdInfo& ad : readyAds)
    if (unitID.count(ad.unitID)) return ad.unitID;
  return RandomChoice(readyAds);
}

AdsHandler::SelectiveUnitIDChooseAdMethod::operator AdsHandler::ChooseAdMethod() const {
  // The lambda holds its own copy, so the chooser may outlive the temporary it was converted from.
  return [self = *this](const std::vector<AdInfo>& readyAds) { return self.ChooseAdMethod(readyAds); };
}

std::string AdsHandler::RandomChoice(const std::vector<AdInfo>& readyAds) {
  if (readyAds.empty()) return {};
  return readyAds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(readyAds.size())))].unitID;
}

AdsHandler::AdsHandler(MediationNetwork network, AdsType type)
    : mediationNetwork(network), adsType(type), ids(Configuration::AdConfiguration::GetAdIDs(network, type)) {
  Contemplator::Verbose({"Initializing", std::string(ToString(network)) + ":" + ToString(type)});
}

std::optional<std::string> AdsHandler::GetID(int index) const {
  if (index < 0 || index >= CountID()) return std::nullopt;
  return ids[static_cast<size_t>(index)];
}

bool AdsHandler::HasReadyAds() {
  return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return IsAdWithIDReady(id); });
}

void AdsHandler::ShowAd(ChooseAdMethod choose) {
  // Calling an empty std::function throws, so the default is filled in here.
  if (!choose) choose = RandomChoice;
  std::vector<AdInfo> ready;
  for (const std::string& id : ids)
    if (IsAdWithIDReady(id)) {
      AdInfo ad;
      ad.unitID = id;
      ready.push_back(std::move(ad));
    }
  if (ready.empty()) {
    Contemplator::W("AdsHandler", std::string(ToString(mediationNetwork)) + ":" + ToString(adsType),
                    "-> Ad requested but no ad is ready.");
    return;
  }
  ShowAdWithID(choose(ready));
}

void AdsHandler::HideAllAds() {
  for (const std::string& id : ids) HideAdWithID(id);
}

// Capping the exponent at 6 stops the growth: 3 failures give 8 s, 9 give 64 s.
float AdsHandler::RetryDelay(int failures) { return std::pow(2.0f, static_cast<float>(std::min(6, failures))); }

bool AdsHandler::Owns(const std::string& unitID) const {
  return std::find(ids.begin(), ids.end(), unitID) != ids.end();
}

void AdsHandler::Fire(const AdEvent& event, const std::string& unitID) const {
  if (event) event(mediationNetwork, adsType, unitID);
}

static std::string Tag(MediationNetwork n, AdsType t, const std::string& unit) {
  return std::string(ToString(n)) + ":" + ToString(t) + ":" + unit;
}

void AdsHandler::_OnSDKInitComplete() {
  Contemplator::Verbose({"Initialized", std::string(ToString(mediationNetwork)) + ":" + ToString(adsType) +
                                            ". Loading Ads. ID count:", CountID()});
  // Loops over a copy, so a change to ids during a load cannot invalidate the iteration.
  for (const std::string& id : std::vector<std::string>(ids)) LoadAdWithID(id);
}

void AdsHandler::_OnAdLoadedOK(const std::string& unitID) {
  Contemplator::Verbose({"Loaded Ad", Tag(mediationNetwork, adsType, unitID)});
  loadRetryAttempt = 0;
}

void AdsHandler::_OnAdLoadedFailed(const std::string& unitID, const std::string& errorMessage) {
  // Counted before the delay is computed, so the first failure waits 2 s, not 1.
  ++loadRetryAttempt;
  float delay = RetryDelay(loadRetryAttempt);
  Contemplator::Verbose({"Ad load failed with info:", Tag(mediationNetwork, adsType, unitID) + ". Error string:",
                         errorMessage + ". Retrying in", std::to_string(static_cast<int>(delay)) + "s..."});
  // Real time: slow motion or a pause must not hold the ads back.
  std::weak_ptr<bool> alive = alive_;
  // The timer can fire after the handler is gone; the weak token then fails to lock and the
  // captured pointer is not touched.
  GWatcher::Schedule([this, alive, unitID] {
    if (alive.lock()) LoadAdWithID(unitID);
  }, delay, true);
}

void AdsHandler::_OnAdDisplayedOK(const std::string& unitID) {
  Contemplator::Verbose({"Displayed Ad", Tag(mediationNetwork, adsType, unitID)});
  Fire(onAdDisplayedOK, unitID);
}

void AdsHandler::_OnAdDisplayFailed(const std::string& unitID, const std::string& errorMessage) {
  Contemplator::Verbose({"Failed to Displayed Ad", Tag(mediationNetwork, adsType, unitID) + ". Error message:",
                         errorMessage});
  Fire(onAdDisplayFailed, unitID);
  LoadAdWithID(unitID);
}

void AdsHandler::_OnAdDismissed(const std::string& unitID) {
  Contemplator::Verbose({"Dismissed Ad", Tag(mediationNetwork, adsType, unitID)});
  // Listeners run before the reload, so while they run this handler has not yet requested the
  // closed unit again.
  Fire(onAdDismissed, unitID);
  LoadAdWithID(unitID);
}

void AdsHandler::_OnAdClicked(const std::string& unitID) {
  Contemplator::Verbose({"Clicked Ad", Tag(mediationNetwork, adsType, unitID)});
  Fire(onAdClicked, unitID);
}

void AdsHandler::_OnAdRevenuePaid(const engine::AdSdk::AdInfo& adInfo) {
  if (onAdRevenuePaid) onAdRevenuePaid(adInfo);
}

void AdsHandler::_OnUserRewardPaid(const engine::AdSdk::AdInfo& adInfo) {
  if (onUserRewardPaid) onUserRewardPaid(adInfo);
}

}  // namespace Vorlo
