/*
 * Bridges the ad SDK to the handlers. Building an adapter asks for the SDK; the first such request
 * sets the key and starts it, and work that arrives too early waits in a shared queue until the
 * SDK reports ready. Then each adapter subscribes to its format's events and starts its loads, and
 * from there events flow by unit id into the handler's entry points. The second network has no SDK
 * behind it: its initializer runs actions immediately.
 */
#include "framework/ads_max_mediation.h"

#include "engine/core/engine.h"
#include "framework/configuration/ad_configuration.h"
#include "framework/settings/contemplator.h"

namespace Vorlo {
namespace MaxMediation {
namespace {

using engine::AdSdk::Format;

struct InitState {
  bool started = false;
  std::vector<Action> queue;
};
InitState& Init() {
  static InitState s;
  return s;
}
// A process reset clears the started flag as well as the queue, so the next request goes through
// start-up again.
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { Init() = InitState{}; }), true);

void StartOnce() {
  InitState& s = Init();
  if (s.started) return;
  s.started = true;
  // Subscribed before InitializeSdk, so a completion reported during that call is not missed.
  engine::AdSdk::initialized().Add([] {
    // The queue is moved out before running: an action may call RunOrWaitForInit again, and
    // growing the vector under the loop would invalidate it.
    auto queued = std::move(Init().queue);
    Init().queue.clear();
    Contemplator::I("Invoking queued actions");
    for (auto& act : queued)
      if (act) act();
    Contemplator::Verbose({"Max SDK initialised;", static_cast<int>(queued.size()), "queued actions run"});
  });
  engine::AdSdk::SetSdkKey(Configuration::AdConfiguration::MaxSdkKey());
  engine::AdSdk::InitializeSdk();
}

}  // namespace

void SDKInitializer::RunOrWaitForInit(Action act) {
  if (!act) return;
  // Started before the readiness check, so if start-up finishes within the call the action runs
  // directly and is not queued.
  StartOnce();
  if (IsInitialized()) {
    act();
    return;
  }
  Init().queue.push_back(std::move(act));
  Contemplator::W("Max SDK is not yet initialised; the action was queued.");
}

bool SDKInitializer::IsInitialized() { return engine::AdSdk::IsInitialized(); }

Adapter::Adapter(AdsType type, Format format) : AdsHandler(MediationNetwork::Applovin, type), format_(format) {}

void Adapter::Start() {
  // A queued action can outlive the adapter; the expired token makes it return before using this.
  std::weak_ptr<bool> alive = adapterAlive_;
  SDKInitializer::RunOrWaitForInit([this, alive] {
    if (!alive.lock()) return;
    // Subscribing first matters: _OnSDKInitComplete starts the loads, and their results could
    // otherwise go unheard.
    Subscribe();
    _OnSDKInitComplete();
  });
}

Adapter::~Adapter() {
  engine::AdSdk::Events& e = engine::AdSdk::events(format_);
  // The list is empty if the adapter goes before the SDK was ready. The indices below follow the
  // order of the Adds in Subscribe, so a new event needs both places and this count changed.
  if (subscriptions_.size() == 8) {
    e.loaded.Remove(subscriptions_[0]);
    e.loadFailed.Remove(subscriptions_[1]);
    e.displayed.Remove(subscriptions_[2]);
    e.displayFailed.Remove(subscriptions_[3]);
    e.hidden.Remove(subscriptions_[4]);
    e.clicked.Remove(subscriptions_[5]);
    e.revenuePaid.Remove(subscriptions_[6]);
    e.rewardReceived.Remove(subscriptions_[7]);
  }
}

void Adapter::Subscribe() {
  using engine::AdSdk::AdInfo;
  using engine::AdSdk::ErrorInfo;
  engine::AdSdk::Events& e = engine::AdSdk::events(format_);
  // Every SDK event of this format, for the units of this handler only.
  subscriptions_ = {
      e.loaded.Add([this](const std::string& u, const AdInfo&) { if (Owns(u)) _OnAdLoadedOK(u); }),
      e.loadFailed.Add([this](const std::string& u, const ErrorInfo& err) { if (Owns(u)) _OnAdLoadedFailed(u, err.message); }),
      e.displayed.Add([this](const std::string& u, const AdInfo&) { if (Owns(u)) _OnAdDisplayedOK(u); }),
      e.displayFailed.Add([this](const std::string& u, const ErrorInfo& err, const AdInfo&) {
        if (Owns(u)) _OnAdDisplayFailed(u, err.message);
      }),
      e.hidden.Add([this](const std::string& u, const AdInfo&) { if (Owns(u)) _OnAdDismissed(u); }),
      e.clicked.Add([this](const std::string& u, const AdInfo&) { if (Owns(u)) _OnAdClicked(u); }),
      e.revenuePaid.Add([this](const std::string& u, const AdInfo& info) { if (Owns(u)) _OnAdRevenuePaid(info); }),
      e.rewardReceived.Add([this](const std::string& u, const engine::AdSdk::Reward&, const AdInfo& info) {
        if (Owns(u)) _OnUserRewardPaid(info);
      }),
  };
}

Interstitial::Interstitial() : Adapter(AdsType::Interstitial, Format::Interstitial) { Start(); }
bool Interstitial::IsAdWithIDReady(const std::string& id) { return engine::AdSdk::IsReady(format_, id); }
void Interstitial::LoadAdWithID(const std::string& id) { engine::AdSdk::Load(format_, id); }
void Interstitial::ShowAdWithID(const std::string& id) { engine::AdSdk::Show(format_, id); }

Rewarded::Rewarded() : Adapter(AdsType::Rewarded, Format::Rewarded) { Start(); }
bool Rewarded::IsAdWithIDReady(const std::string& id) {
  return SDKInitializer::IsInitialized() && engine::AdSdk::IsReady(format_, id);
}
void Rewarded::LoadAdWithID(const std::string& id) {
  // Captures the id by value and names the format outright, so a queued call does not depend on
  // this object still existing.
  SDKInitializer::RunOrWaitForInit([id] { engine::AdSdk::Load(Format::Rewarded, id); });
}
void Rewarded::ShowAdWithID(const std::string& id) {
  SDKInitializer::RunOrWaitForInit([id] { engine::AdSdk::Show(Format::Rewarded, id); });
}

Banner::Banner() : Adapter(AdsType::Banner, Format::Banner) { Start(); }
void Banner::LoadAdWithID(const std::string& id) {
  engine::AdSdk::CreateBanner(id, engine::AdSdk::BannerPosition::TopCenter, engine::Color(0, 0, 0, 1));
}
void Banner::ShowAdWithID(const std::string& id) {
  Contemplator::I("Showed Banner " + id);
  engine::AdSdk::ShowBanner(id);
}
void Banner::HideAdWithID(const std::string& id) { engine::AdSdk::HideBanner(id); }

}  // namespace MaxMediation

namespace GoogleAdMob {

namespace {
void WarnDisabled() { Contemplator::W("The Admob module is not enabled for AdsVardo."); }
}  // namespace

void SDKInitializer::RunOrWaitForInit(Action act) {
  static bool warned = false;
  if (!warned) {
    warned = true;
    WarnDisabled();
  }
  // The warning is given once, but a non-empty action runs immediately on each call.
  if (act) act();
}

OpenApp::OpenApp() : AdsHandler(MediationNetwork::Admob, AdsType::OpenApp) {
  WarnDisabled();
  _OnSDKInitComplete();
}

}  // namespace GoogleAdMob
}  // namespace Vorlo
