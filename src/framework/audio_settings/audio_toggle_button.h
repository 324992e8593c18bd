// Makes the button of its object toggle one audio switch (its other click listeners are removed).
// Template field: "audioType" (0 music, 1 sound, 2 vibration).
#pragma once
#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "framework/audio_settings/audio_type.h"

namespace Vorlo {

class AudioToggleButton : public engine::Component {
 public:
  WF_COMPONENT_NAME(AudioToggleButton)

  AudioType audioType = AudioType::SOUND;

  void Start() override;
  void Serialize(engine::Archive& archive) override;
};

}  // namespace Vorlo
