/*
 * Mirrors one audio switch onto two child objects: Start subscribes to the audio settings' channel
 * and draws the state once, and each message after that draws it again.
 */
#include "ui/audio_switch_view.h"

#include "engine/core/component_contract.h"
#include "engine/core/game_object.h"
#include "framework/audio_settings/audio_setting.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {

void AudioSwitchView::Refresh() {
  bool on = Vorlo::AudioSetting::IsAudioTypeOn(audioType);
  Widgets::SetActive(Widgets::DirectChild(gameObject(), "on"), on);
  Widgets::SetActive(Widgets::DirectChild(gameObject(), "off"), !on);
}

// Both arguments are ignored, because Refresh reads the state from AudioSetting itself.
void AudioSwitchView::MessageArrives(const std::string&, const std::string&) { Refresh(); }

void AudioSwitchView::Start() {
  Vorlo::MessageQueue::Subscribe(Vorlo::AudioSetting::kNotificationChannel, this);
  Refresh();
}

void AudioSwitchView::Serialize(engine::Archive& a) { a.Enum("audioType", audioType); }

WF_REGISTER_COMPONENT(AudioSwitchView);
WF_COMPONENT_CHILDREN(AudioSwitchView, "on", "off");

}  // namespace Wreckfall::UI
