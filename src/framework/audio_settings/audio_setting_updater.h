// Shows one audio switch on the image of its object: the on sprite while the switch is on, the off sprite
// while it is off (an unset sprite leaves the image as it is). It follows every change, holds included.
// Template fields: "onSprite", "offSprite" (sprite paths), "audioType" (0 music, 1 sound, 2 vibration).
#pragma once
#include <memory>
#include <string>

#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "framework/audio_settings/audio_type.h"
#include "framework/messaging/message_queue.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Vorlo {

class AudioSettingUpdater : public engine::Component, public IMessageReceiver {
 public:
  WF_COMPONENT_NAME(AudioSettingUpdater)

  std::shared_ptr<engine::Sprite> onSprite;
  std::shared_ptr<engine::Sprite> offSprite;
  AudioType audioType = AudioType::SOUND;

  engine::Image* image() const { return image_.get(); }

  void Start() override;
  void MessageArrives(const std::string& channel, const std::string& message) override;
  void Serialize(engine::Archive& archive) override;

 private:
  engine::Weak<engine::Image> image_;
};

}  // namespace Vorlo
