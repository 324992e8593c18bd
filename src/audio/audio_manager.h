// Plays the named sounds of the sound list from scene objects. Each (name, object) pair gets one audio
// source on first use, reused afterwards; a sound whose kind the player switched off is not started (and
// gets no source). Whenever the switches change, every source made here is muted or unmuted by its kind,
// so loops already playing fall silent or come back without restarting.
#pragma once
#include <string_view>

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace Wreckfall::Audio {

class AudioManager {
 public:
  // A blank name plays nothing. No parent: the main camera's object. A name that is not defined plays
  // silently. With restartIfPlaying false a sound already playing on that object is left alone.
  static void PlaySource(std::string_view name, engine::GameObject* parent, bool restartIfPlaying);
  static void RefreshAudios();

  // The source made for the pair, or nullptr.
  static engine::AudioSource* FindSource(std::string_view name, const engine::GameObject* parent);
};

}  // namespace Wreckfall::Audio
