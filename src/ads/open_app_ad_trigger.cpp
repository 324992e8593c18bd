/*
 * Asks the ad manager for an app-open ad once after start and again on focus returns. Awake keeps
 * a single instance alive across scenes and hands weak handles to the focus event and the timer,
 * and both paths end in RequestOpenApp. OnApplicationFocus first consults the manager's
 * outGameReason, which other ad code sets when the game itself sends the player away.
 */
#include "ads/open_app_ad_trigger.h"

#include "ads/vexo_ads_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "framework/scheduler/g_watcher.h"

namespace Vorlo {

void OpenAppAdTrigger::Awake() {
  if (OpenAppAdTrigger* other = instance(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  UBehavior<OpenAppAdTrigger>::Awake();
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  engine::Weak<OpenAppAdTrigger> self = this;
  focusSubscription_ = engine::Device::focusChanged().Add([self](bool gained) {
    if (OpenAppAdTrigger* t = self.get()) t->OnApplicationFocus(gained);
  });
  GWatcher::Schedule([self] {
    if (self.get()) RequestOpenApp();
  }, kStartDelay, true);
}

void OpenAppAdTrigger::OnDestroy() {
  // A duplicate destroyed early in Awake never subscribed; its id is still 0, so the event is left
  // alone.
  if (focusSubscription_) engine::Device::focusChanged().Remove(focusSubscription_);
  focusSubscription_ = 0;
}

// Losing focus does nothing.
void OpenAppAdTrigger::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  auto* ads = MuroFramework::VexoAdsManager::instance();
  if (!ads) return;
  if (ads->outGameReason != OutGameReason::none) {
    // The player is back from where the game sent them: no ad for this return, and the next one counts again.
    ads->outGameReason = OutGameReason::none;
    return;
  }
  RequestOpenApp();
  ads->outGameReason = OutGameReason::none;
}

void OpenAppAdTrigger::RequestOpenApp() {
  try {
    if (auto* ads = MuroFramework::VexoAdsManager::instance())
      ads->ShowAds(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General, {}, {});
  } catch (...) {
  }
}

WF_REGISTER_COMPONENT(OpenAppAdTrigger);

}  // namespace Vorlo
