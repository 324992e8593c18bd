// The audible mixer on SDL_mixer: one chunk per clip, voices on a fixed set of channels. A voice handle
// remembers which start of its channel it was, so stopping a finished voice never cuts a newer sound.
#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

struct ClipVoiceData {
  Mix_Chunk* chunk = nullptr;
  const void* mixer = nullptr;  // chunks are in the format of the device that decoded them
  ~ClipVoiceData() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

namespace {

constexpr int kChannels = 32;

int ToMixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

class SdlMixer final : public Mixer {
 public:
  SdlMixer(int freq, int channels, int bytesPerSample) : freq_(freq), channels_(channels), bps_(bytesPerSample) {
    Mix_AllocateChannels(kChannels);
    serial_.assign(kChannels, 0);
  }
  ~SdlMixer() override {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool silent() const override { return false; }

  std::shared_ptr<AudioClip> Decode(const std::string& path, const std::filesystem::path& file) override {
    auto bytes = Resources::ReadBytes(file);  // mounted content: a folder or a zip pack
    if (!bytes) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!chunk) return nullptr;
    double frames = static_cast<double>(chunk->alen) / (channels_ * bps_);
    ClipInfo info;
    ReadClipInfo(file, info);  // the source format, for reference
    auto clip = std::make_shared<AudioClip>(path, static_cast<float>(frames / freq_), info.frequency, info.channels);
    auto data = std::make_shared<ClipVoiceData>();
    data->chunk = chunk;
    data->mixer = this;
    clip->voiceData = data;
    return clip;
  }

  int Start(const AudioClip& clip, float volume, bool loop) override {
    if (!clip.voiceData || !clip.voiceData->chunk || clip.voiceData->mixer != this) return 0;
    int ch = Mix_PlayChannel(-1, clip.voiceData->chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;
    Mix_Volume(ch, ToMixVolume(volume));
    int s = ++serial_[static_cast<size_t>(ch)] & 0xFFFFFF;
    serial_[static_cast<size_t>(ch)] = s;
    return (s << 7) | (ch + 1);
  }
  void Stop(int voice) override {
    if (int ch = Owned(voice); ch >= 0) Mix_HaltChannel(ch);
  }
  void SetVolume(int voice, float volume) override {
    if (int ch = Owned(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
  }
  void StopAll() override { Mix_HaltChannel(-1); }
  void SetMasterVolume(float volume) override { Mix_MasterVolume(ToMixVolume(volume)); }

 private:
  int Owned(int voice) const {
    int ch = (voice & 0x7F) - 1;
    if (voice <= 0 || ch < 0 || ch >= kChannels || serial_[static_cast<size_t>(ch)] != (voice >> 7)) return -1;
    return ch;
  }
  int freq_, channels_, bps_;
  std::vector<int> serial_;
};

}  // namespace

std::unique_ptr<Mixer> MakeSdlMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio device unavailable (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("Audio device unavailable (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int freq = 44100, channels = 2;
  Uint16 format = MIX_DEFAULT_FORMAT;
  Mix_QuerySpec(&freq, &format, &channels);
  return std::make_unique<SdlMixer>(freq, channels, SDL_AUDIO_BITSIZE(format) / 8);
}

}  // namespace engine
