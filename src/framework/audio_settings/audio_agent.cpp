/*
 * Each call tests the source pointer, then asks AudioSetting for the effective switch at that
 * moment, so a hold blocks playback and vibration just as a stored "off" does.
 */
#include "framework/audio_settings/audio_agent.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "framework/audio_settings/audio_setting.h"

namespace Vorlo {

void AudioAgent::PlaySoundIfAllowed(engine::AudioSource* source) {
  if (source && AudioSetting::IsSoundOn()) source->Play();
}
void AudioAgent::PlayMusicIfAllowed(engine::AudioSource* source) {
  if (source && AudioSetting::IsMusicOn()) source->Play();
}
void AudioAgent::UnmuteSoundIfAllowed(engine::AudioSource* source) {
  // The switch is inverted into a mute flag, so a call during a hold mutes.
  if (source) source->SetMute(!AudioSetting::IsSoundOn());
}
void AudioAgent::UnmuteMusicIfAllowed(engine::AudioSource* source) {
  if (source) source->SetMute(!AudioSetting::IsMusicOn());
}
void AudioAgent::MuteSound(engine::AudioSource* source) {
  if (source) source->SetMute(true);
}
void AudioAgent::VibrateIfAllowed() {
  if (AudioSetting::IsVibrationOn()) engine::Audio::Vibrate();
}

}  // namespace Vorlo
