// Shows one audio switch's state on its object: the direct child "on" while the switch is on, "off"
// while it is off, following every change of the audio settings.
//
// Template field: "audioType" (0 music, 1 sound, 2 vibration).
#pragma once
#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "framework/audio_settings/audio_type.h"
#include "framework/messaging/message_queue.h"

namespace Wreckfall::UI {

class AudioSwitchView : public engine::Component, public Vorlo::IMessageReceiver {
 public:
  WF_COMPONENT_NAME(AudioSwitchView)
  Vorlo::AudioType audioType = Vorlo::AudioType::SOUND;

  void Refresh();
  void MessageArrives(const std::string& channel, const std::string& message) override;
  void Start() override;
  void Serialize(engine::Archive& a) override;
};

}  // namespace Wreckfall::UI
