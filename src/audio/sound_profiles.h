// The game's sounds by name, defined once by the sound list "Configs/Audio.SoundList":
// {"profiles": [{"clipName", "volume", "repeated", "isMusic"}, ...]}. Each name's clip is "Audios/" + name.
// The list and its clips are loaded at first use and kept. A missing clip file leaves the sound defined
// but silent; a list that cannot be read defines nothing (with a warning), and a profile that does not fit
// the shape, or repeats a name, is skipped with a warning.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/audio_settings/audio_type.h"

namespace engine {
class AudioClip;
}

namespace Wreckfall::Audio {

using Vorlo::AudioType;

class SoundProfiles {
 public:
  struct Profile {
    std::string clipName;
    float volume = 1;
    bool repeated = false;
    bool isMusic = false;
  };
  struct ProfileArr {
    std::vector<Profile> profiles;
  };

  static constexpr const char* kSoundListPath = "Configs/Audio.SoundList";
  static constexpr const char* kClipFolder = "Audios/";

  // Parses a sound list; nothing (with the reason) when the text is not a JSON object with a "profiles"
  // array. Profiles that do not fit, or repeat a name, are dropped and described in `problems`.
  static std::optional<ProfileArr> Parse(std::string_view text, std::string* error = nullptr,
                                         std::vector<std::string>* problems = nullptr);

  static bool IsDefinitionExisted(std::string_view name);
  static std::shared_ptr<const engine::AudioClip> GetAudioClip(std::string_view name);
  static float GetVolume(std::string_view name);
  static bool IsRepeated(std::string_view name);
  static AudioType GetAudioType(std::string_view name);
  // Every defined name, in list order.
  static std::vector<std::string> Names();
};

}  // namespace Wreckfall::Audio
