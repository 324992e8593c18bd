// Guarded operations for code that drives its own audio sources: each respects the player's switches and
// ignores an absent source.
#pragma once

namespace engine {
class AudioSource;
}

namespace Vorlo {

class AudioAgent {
 public:
  static void PlaySoundIfAllowed(engine::AudioSource* source);
  static void PlayMusicIfAllowed(engine::AudioSource* source);
  // Unmuted while the switch is on, muted while it is off.
  static void UnmuteSoundIfAllowed(engine::AudioSource* source);
  static void UnmuteMusicIfAllowed(engine::AudioSource* source);
  static void MuteSound(engine::AudioSource* source);
  static void VibrateIfAllowed();
};

}  // namespace Vorlo
