// The orchestrator's adapters for the ad-mediation SDK (network Applovin) and the disabled open-app adapter
// of the second network. Each adapter subscribes to its format's SDK events once the SDK is ready, forwards
// the events of its own units to the handler entry points, and then reports the SDK ready to its handler.
#pragma once
#include <vector>

#include "framework/ads_handler.h"
#include "framework/scheduler/schedule_types.h"

namespace Vorlo {

namespace MaxMediation {

// Starts the SDK once per app run with the configured key, and runs actions once it is ready.
class SDKInitializer {
 public:
  static void RunOrWaitForInit(Action act);
  static bool IsInitialized();
};

// Shared by the three adapters: the SDK subscriptions of one format, dropped with the adapter.
class Adapter : public AdsHandler {
 public:
  Adapter(AdsType type, engine::AdSdk::Format format);
  ~Adapter() override;

 protected:
  // Called at the end of each adapter's constructor, once its operations exist.
  void Start();
  engine::AdSdk::Format format_;

 private:
  void Subscribe();
  std::vector<int> subscriptions_;
  std::shared_ptr<bool> adapterAlive_ = std::make_shared<bool>(true);
};

class Interstitial final : public Adapter {
 public:
  Interstitial();

 protected:
  bool IsAdWithIDReady(const std::string& id) override;
  void LoadAdWithID(const std::string& id) override;
  void ShowAdWithID(const std::string& id) override;
  void HideAdWithID(const std::string&) override {}
};

class Rewarded final : public Adapter {
 public:
  Rewarded();

 protected:
  bool IsAdWithIDReady(const std::string& id) override;
  void LoadAdWithID(const std::string& id) override;
  void ShowAdWithID(const std::string& id) override;
  void HideAdWithID(const std::string&) override {}
};

// A strip at the top centre, 320 wide, on black.
class Banner final : public Adapter {
 public:
  Banner();

 protected:
  bool IsAdWithIDReady(const std::string&) override { return true; }
  void LoadAdWithID(const std::string& id) override;
  void ShowAdWithID(const std::string& id) override;
  void HideAdWithID(const std::string& id) override;
};

}  // namespace MaxMediation

namespace GoogleAdMob {

class SDKInitializer {
 public:
  static void RunOrWaitForInit(Action act);
};

// Not enabled in this game: never ready; load, show and hide do nothing.
class OpenApp final : public AdsHandler {
 public:
  OpenApp();

 protected:
  bool IsAdWithIDReady(const std::string&) override { return false; }
  void LoadAdWithID(const std::string&) override {}
  void ShowAdWithID(const std::string&) override {}
  void HideAdWithID(const std::string&) override {}
};

}  // namespace GoogleAdMob

}  // namespace Vorlo
