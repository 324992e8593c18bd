// Audio clips by resource path ("Audios/Click" → content/Audios/Click.wav or .ogg), decoded once and
// cached. The length is known in every mixer, so silent runs time sounds exactly like audible ones.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct ClipVoiceData;  // the mixer's decoded form (internal)

class AudioClip {
 public:
  AudioClip(std::string path, float lengthSeconds, int frequency, int channels);
  ~AudioClip();
  const std::string& path() const { return path_; }
  const std::string& name() const { return name_; }  // last path segment
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

  // Set by the mixer that decoded the clip; null in the silent mixer.
  std::shared_ptr<ClipVoiceData> voiceData;

 private:
  std::string path_, name_;
  float length_;
  int frequency_, channels_;
};

namespace AudioClips {
// Cached; nullptr (warning once per path) when the file is missing, refused or undecodable.
std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
void ClearCache();
}  // namespace AudioClips

}  // namespace engine
