// One ad type of one mediation network for the orchestrator: the unit ids from the ad configuration, their
// loading (failed loads retry after 2, 4, 8, 16, 32, then 64 s of real time; the count is per handler and
// resets on a successful load) and the choice of which ready unit to show. Adapters fill in the four
// primitive operations and forward the SDK's events to the entry points below.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/ads_sdk.h"
#include "framework/configuration/ad_types.h"

namespace Vorlo {

// What a handler knows of an ad; handlers fill only unitID when they list their ready ads.
struct AdInfo {
  double revenueInUSD = 0;
  std::string networkName;
  std::string adUnitIdentifier;
  std::string placement;
  std::string unitID;
  int userReward = 0;
};

class AdsHandler {
 public:
  // From the ready ads (in the handler's id order) to the unit id to show.
  using ChooseAdMethod = std::function<std::string(const std::vector<AdInfo>& readyAds)>;
  using AdEvent = std::function<void(MediationNetwork, AdsType, const std::string& unitID)>;
  using AdInfoEvent = std::function<void(const engine::AdSdk::AdInfo&)>;

  // Prefers the listed units: the first ready ad whose id is in the set, else a uniformly random one.
  class SelectiveUnitIDChooseAdMethod {
   public:
    explicit SelectiveUnitIDChooseAdMethod(const std::vector<std::string>* unitIDs);
    std::string ChooseAdMethod(const std::vector<AdInfo>& readyAds) const;
    operator AdsHandler::ChooseAdMethod() const;  // NOLINT: usable wherever a choice is taken
    std::set<std::string> unitID;
  };
  // A uniformly random ready ad.
  static std::string RandomChoice(const std::vector<AdInfo>& readyAds);

  AdsHandler(MediationNetwork network, AdsType type);
  virtual ~AdsHandler() = default;
  AdsHandler(const AdsHandler&) = delete;
  AdsHandler& operator=(const AdsHandler&) = delete;

  const MediationNetwork mediationNetwork;
  const AdsType adsType;
  std::vector<std::string> ids;
  int loadRetryAttempt = 0;
  AdEvent onAdDisplayedOK, onAdDisplayFailed, onAdDismissed, onAdClicked;
  AdInfoEvent onAdRevenuePaid, onUserRewardPaid;

  int CountID() const { return static_cast<int>(ids.size()); }
  std::optional<std::string> GetID(int index) const;
  bool HasReadyAds();
  void ShowAd(ChooseAdMethod chooseAdMethod = {});
  void HideAllAds();
  bool IsAdReadyPublic(const std::string& id) { return IsAdWithIDReady(id); }
  // Seconds before the next load after this many failures in a row.
  static float RetryDelay(int failures);

  // Entry points for the adapters.
  void _OnSDKInitComplete();
  void _OnAdLoadedOK(const std::string& unitID);
  void _OnAdLoadedFailed(const std::string& unitID, const std::string& errorMessage);
  void _OnAdDisplayedOK(const std::string& unitID);
  void _OnAdDisplayFailed(const std::string& unitID, const std::string& errorMessage);
  void _OnAdDismissed(const std::string& unitID);
  void _OnAdClicked(const std::string& unitID);
  void _OnAdRevenuePaid(const engine::AdSdk::AdInfo& adInfo);
  void _OnUserRewardPaid(const engine::AdSdk::AdInfo& adInfo);

  AdsHandler& OnAdDisplayedOK(AdEvent act) { onAdDisplayedOK = std::move(act); return *this; }
  AdsHandler& OnAdDisplayFailed(AdEvent act) { onAdDisplayFailed = std::move(act); return *this; }
  AdsHandler& OnAdDismissed(AdEvent act) { onAdDismissed = std::move(act); return *this; }
  AdsHandler& OnAdClicked(AdEvent act) { onAdClicked = std::move(act); return *this; }
  AdsHandler& OnAdRevenuePaid(AdInfoEvent act) { onAdRevenuePaid = std::move(act); return *this; }
  AdsHandler& OnUserRewardPaid(AdInfoEvent act) { onUserRewardPaid = std::move(act); return *this; }

 protected:
  virtual bool IsAdWithIDReady(const std::string& id) = 0;
  virtual void LoadAdWithID(const std::string& id) = 0;
  virtual void ShowAdWithID(const std::string& id) = 0;
  virtual void HideAdWithID(const std::string& id) = 0;
  // Whether a unit id of an SDK event is one of this handler's.
  bool Owns(const std::string& unitID) const;

 private:
  void Fire(const AdEvent& event, const std::string& unitID) const;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Vorlo
