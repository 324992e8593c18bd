// The mixer backends behind the audio module (internal to src/engine/audio).
#pragma once
#include <filesystem>
#include <memory>

namespace engine {

class AudioClip;

class Mixer {
 public:
  virtual ~Mixer() = default;
  virtual bool silent() const = 0;
  // Decodes the mounted file (see Resources::Resolve); nullptr when it cannot. `path` is the resource path the clip is known by.
  virtual std::shared_ptr<AudioClip> Decode(const std::string& path, const std::filesystem::path& file) = 0;
  // Starts a voice and returns its handle (0: none was started).
  virtual int Start(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void StopAll() = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // Once a frame: voices waiting for their clip to finish decoding start.
  virtual void Update() {}
};

std::unique_ptr<Mixer> MakeSdlMixer();     // nullptr if the device cannot be opened
std::unique_ptr<Mixer> MakeSilentMixer();
// The installed mixer; a silent one when audio was never installed.
Mixer& CurrentMixer();

// Length and format read from the file headers (WAV, Ogg Vorbis) without an audio device.
struct ClipInfo { float length = 0; int frequency = 0; int channels = 0; };
bool ReadClipInfo(const std::filesystem::path& file, ClipInfo& out);

}  // namespace engine
