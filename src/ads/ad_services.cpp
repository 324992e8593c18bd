/*
 * Configures the ad SDK, ties the game's audio to its full-screen ads, then creates one object
 * whose components run the ads. An existing ad manager turns a further start into a no-op.
 */
#include "ads/ad_services.h"

#include "ads/open_app_ad_trigger.h"
#include "ads/vexo_ads_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/ads_network_settings.h"
#include "framework/audio_settings/audio_setting.h"

namespace Wreckfall::Ads {
namespace {

using engine::AdSdk::Format;

// Audio goes quiet for every full-screen ad, whichever layer showed it.
void HoldAudioWhileFullScreenAds() {
  for (Format f : {Format::Interstitial, Format::Rewarded, Format::AppOpen}) {
    auto& e = engine::AdSdk::events(f);
    e.displayed.Add([](const std::string&, const engine::AdSdk::AdInfo&) { Vorlo::AudioSetting::HoldAudio(); });
    e.hidden.Add([](const std::string&, const engine::AdSdk::AdInfo&) { Vorlo::AudioSetting::ReleaseAudio(); });
  }
}

}  // namespace

void StartAdServices(uint64_t seed, const std::optional<engine::AdSdk::Settings>& settings) {
  // The manager's presence marks the ads as started. Going on would subscribe the audio handlers a
  // second time, so one ad would hold and release the audio twice.
  if (MuroFramework::VexoAdsManager::instance()) return;
  engine::AdSdk::Configure(settings ? *settings : Vorlo::Configuration::ReadAdNetworkSettings(seed));
  HoldAudioWhileFullScreenAds();
  engine::GameObject* go = engine::GameObject::Create("AdServices");
  go->AddComponent<MuroFramework::VexoAdsManager>();
  go->AddComponent<Vorlo::OpenAppAdTrigger>();
}

}  // namespace Wreckfall::Ads
