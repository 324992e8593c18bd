/*
 * Keeps one app-open unit loaded and shows it after a start delay and on focus changes. Awake
 * loads the unit and subscribes; ShowOpenApp shows it if ready and otherwise only starts a load.
 * The hidden event closes the circle by loading the next ad and clearing the process-wide showing
 * flag.
 */
#include "ads/open_app_dismounting.h"

#include "ads/ads_config.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/device.h"
#include "framework/scheduler/g_watcher.h"

namespace {
using engine::AdSdk::Format;
// True from the Show call until the hidden event of this unit. It lives outside the component, so
// isShowingOpenApp answers without an instance.
bool g_showing = false;
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { g_showing = false; }), true);
}  // namespace

const std::string& OpenAppDismounting::openAppID() {
  return MuroFramework::AdsConfig::UnitID(AdsNetwork::Applovin, AdsType::OpenApp);
}
bool OpenAppDismounting::isShowingOpenApp() { return g_showing; }

void OpenAppDismounting::Awake() {
  if (OpenAppDismounting* other = instance(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  UBehavior<OpenAppDismounting>::Awake();
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  hiddenSubscription_ = engine::AdSdk::events(Format::AppOpen).hidden.Add([](const std::string& unit,
                                                                             const engine::AdSdk::AdInfo&) {
    // The event covers the whole app-open format, so closings of other units are filtered out
    // here.
    if (unit != openAppID()) return;
    engine::AdSdk::Load(Format::AppOpen, openAppID());
    g_showing = false;
  });
  engine::AdSdk::Load(Format::AppOpen, openAppID());
  engine::Weak<OpenAppDismounting> self = this;
  focusSubscription_ = engine::Device::focusChanged().Add([self](bool) {
    if (OpenAppDismounting* d = self.get()) d->ShowOpenApp();
  });
  Vorlo::GWatcher::Schedule([self] {
    if (OpenAppDismounting* d = self.get()) d->ShowOpenApp();
  }, kStartDelay);
}

void OpenAppDismounting::OnDestroy() {
  // Both ids stay 0 in a duplicate that Awake turned away, so it removes nothing.
  if (focusSubscription_) engine::Device::focusChanged().Remove(focusSubscription_);
  if (hiddenSubscription_) engine::AdSdk::events(Format::AppOpen).hidden.Remove(hiddenSubscription_);
  focusSubscription_ = hiddenSubscription_ = 0;
}

void OpenAppDismounting::ShowOpenApp() {
  if (!engine::AdSdk::IsReady(Format::AppOpen, openAppID())) {
    // An ask that finds no ad shows nothing itself; the load serves a later ask.
    engine::AdSdk::Load(Format::AppOpen, openAppID());
    return;
  }
  engine::AdSdk::Show(Format::AppOpen, openAppID());
  g_showing = true;
}

WF_REGISTER_COMPONENT(OpenAppDismounting);
