/*
 * Keeps an image in step with one audio switch. Start finds the image and subscribes with an
 * immediate first call, which sets the starting sprite. Each message only triggers a fresh read of
 * the switch; its text is ignored.
 */
#include "framework/audio_settings/audio_setting_updater.h"

#include "engine/core/game_object.h"
#include "engine/render/sprites.h"
#include "engine/ui/image.h"
#include "framework/audio_settings/audio_setting.h"
#include "framework/settings/contemplator.h"

namespace Vorlo {

WF_REGISTER_COMPONENT(AudioSettingUpdater);

void AudioSettingUpdater::Start() {
  image_ = gameObject()->GetComponent<engine::Image>();
  if (!image_) {
    Contemplator::W("Could not find Image component to attach to AudioSettingUpdater. Service denied");
    return;
  }
  AudioSetting::CallMeWhenAudioSettingChanges(this, true);
}

void AudioSettingUpdater::MessageArrives(const std::string&, const std::string&) {
  engine::Image* img = image_.get();
  if (!img) return;
  bool on;
  switch (audioType) {
    case AudioType::VIBRATION: on = AudioSetting::IsVibrationOn(); break;
    case AudioType::SOUND: on = AudioSetting::IsSoundOn(); break;
    case AudioType::MUSIC: on = AudioSetting::IsMusicOn(); break;
    // audioType comes from template data; a value outside the enum must leave here, before the
    // unset variable is read.
    default: return;
  }
  const auto& sprite = on ? onSprite : offSprite;
  if (sprite) img->SetSprite(sprite);
}

namespace {
void SpriteField(engine::Archive& a, const char* name, std::shared_ptr<engine::Sprite>& sprite) {
  std::string path = sprite ? engine::Sprites::PathOf(sprite) : std::string();
  std::string before = path;
  a.Field(name, path);
  // Loads only when reading changed the path, so a repeated path keeps the sprite already held. An
  // empty path clears it.
  if (a.reading() && path != before) sprite = path.empty() ? nullptr : engine::Sprites::Load(path);
}
}  // namespace

void AudioSettingUpdater::Serialize(engine::Archive& a) {
  SpriteField(a, "onSprite", onSprite);
  SpriteField(a, "offSprite", offSprite);
  a.Enum("audioType", audioType);
}

}  // namespace Vorlo
