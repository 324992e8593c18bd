/*
 * Binds a button's click to the toggle of one audio switch; the toggle itself announces the
 * change, so nothing is updated here.
 */
#include "framework/audio_settings/audio_toggle_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "framework/audio_settings/audio_setting.h"
#include "framework/settings/contemplator.h"

namespace Vorlo {

WF_REGISTER_COMPONENT(AudioToggleButton);

void AudioToggleButton::Start() {
  auto* button = gameObject()->GetComponent<engine::Button>();
  if (!button) {
    Contemplator::W("Could not find Button component to attach to AudioToggleButton. Service denied");
    return;
  }
  button->onClick.RemoveAllListeners();
  // Copied so that the listener does not depend on this component's lifetime. A change of
  // audioType after Start does not reach it.
  AudioType type = audioType;
  button->onClick.AddListener([type] {
    switch (type) {
      case AudioType::MUSIC: AudioSetting::ToggleMusic(); break;
      case AudioType::SOUND: AudioSetting::ToggleSound(); break;
      case AudioType::VIBRATION: AudioSetting::ToggleVibration(); break;
    }
  });
}

void AudioToggleButton::Serialize(engine::Archive& a) { a.Enum("audioType", audioType); }

}  // namespace Vorlo
