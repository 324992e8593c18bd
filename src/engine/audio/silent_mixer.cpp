// The mixer of headless runs: clips are measured, never decoded to samples, and voices make no sound.
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace engine {

namespace {
class SilentMixer final : public Mixer {
 public:
  bool silent() const override { return true; }
  std::shared_ptr<AudioClip> Decode(const std::string& path, const std::filesystem::path& file) override {
    ClipInfo info;
    if (!ReadClipInfo(file, info)) return nullptr;
    return std::make_shared<AudioClip>(path, info.length, info.frequency, info.channels);
  }
  int Start(const AudioClip&, float, bool) override { return ++next_; }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void StopAll() override {}
  void SetMasterVolume(float) override {}

 private:
  int next_ = 0;
};
}  // namespace

std::unique_ptr<Mixer> MakeSilentMixer() { return std::make_unique<SilentMixer>(); }

}  // namespace engine
