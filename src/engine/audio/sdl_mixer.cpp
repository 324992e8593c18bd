// The audible mixer on SDL_mixer: one chunk per clip, voices on a fixed set of channels. A voice handle
// remembers which start of its channel it was, so stopping a finished voice never cuts a newer sound.
#include <SDL.h>
#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

// Decoding: a clip whose headers give its length is decoded on the mixer's loader thread as soon as it is
// loaded, so a launch never waits for its sounds. A clip played before it is decoded is moved to the front
// of the loader's queue and holds its channel with silence; it starts on the first frame after it is ready
// (its voice handle works meanwhile). One without readable headers is decoded at once, so an unreadable
// file is still refused at load.
struct ClipVoiceData {
  enum State { kQueued, kDecoding, kDone };
  Mix_Chunk* chunk = nullptr;
  const void* mixer = nullptr;  // chunks are in the format of the device that decoded them
  std::string path;
  std::string bytes;  // the file, until decoded
  State state = kQueued;  // guarded by the mixer's loader lock
  ~ClipVoiceData() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

namespace {

constexpr int kChannels = 32;

int ToMixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Runs on the loader thread too: it logs nothing (the failure is told on the game thread).
Mix_Chunk* DecodeChunk(const std::string& bytes) {
  return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

void WarnUnreadable(const std::string& path) { Log::Warning("Audio clip not found or unreadable: " + path); }

class SdlMixer final : public Mixer {
 public:
  SdlMixer(int freq, int channels, int bytesPerSample) : freq_(freq), channels_(channels), bps_(bytesPerSample) {
    Mix_AllocateChannels(kChannels);
    serial_.assign(kChannels, 0);
    silenceSamples_.assign(4096, 0);
    silence_ = Mix_QuickLoad_RAW(silenceSamples_.data(), static_cast<Uint32>(silenceSamples_.size()));
    // An SDL thread, so SDL frees the error text a failed decode leaves in its thread-local storage.
    loader_ = SDL_CreateThread(
        [](void* self) {
          static_cast<SdlMixer*>(self)->LoaderLoop();
          return 0;
        },
        "clip loader", this);
  }
  ~SdlMixer() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (loader_) SDL_WaitThread(loader_, nullptr);
    Mix_HaltChannel(-1);
    if (silence_) Mix_FreeChunk(silence_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool silent() const override { return false; }

  std::shared_ptr<AudioClip> Decode(const std::string& path, const std::filesystem::path& file) override {
    auto bytes = Resources::ReadBytes(file);  // mounted content: a folder or a zip pack
    if (!bytes) return nullptr;
    ClipInfo info;
    const bool known = ReadClipInfo(file, info) && info.length > 0;
    auto data = std::make_shared<ClipVoiceData>();
    data->mixer = this;
    data->path = path;
    float length = info.length;
    if (!known) {
      data->chunk = DecodeChunk(*bytes);
      data->state = ClipVoiceData::kDone;
      if (!data->chunk) return nullptr;  // the clip cache warns
      length = static_cast<float>(static_cast<double>(data->chunk->alen) / (channels_ * bps_) / freq_);
    } else {
      data->bytes = std::move(*bytes);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(data);
      }
      wake_.notify_all();
    }
    auto clip = std::make_shared<AudioClip>(path, length, info.frequency, info.channels);
    clip->voiceData = data;
    return clip;
  }

  int Start(const AudioClip& clip, float volume, bool loop) override {
    if (!clip.voiceData || clip.voiceData->mixer != this) return 0;
    bool ready;
    Mix_Chunk* chunk = ReadyOrFirst(clip.voiceData, ready);
    if (ready && !chunk) {
      WarnUnreadable(clip.path());
      return 0;
    }
    int ch = ready ? Mix_PlayChannel(-1, chunk, loop ? -1 : 0) : silence_ ? Mix_PlayChannel(-1, silence_, -1) : -1;
    if (ch < 0 || ch >= kChannels) return 0;
    Mix_Volume(ch, ToMixVolume(volume));
    int s = ++serial_[static_cast<size_t>(ch)] & 0xFFFFFF;
    serial_[static_cast<size_t>(ch)] = s;
    if (!ready) waiting_.push_back({ch, s, clip.voiceData, loop});
    return (s << 7) | (ch + 1);
  }

  void Update() override {
    std::erase_if(waiting_, [this](const Waiting& w) {
      if (serial_[static_cast<size_t>(w.channel)] != w.serial || !Mix_Playing(w.channel)) return true;  // stopped
      std::lock_guard<std::mutex> lock(mutex_);
      if (w.data->state != ClipVoiceData::kDone) return false;
      if (w.data->chunk) {
        Mix_PlayChannel(w.channel, w.data->chunk, w.loop ? -1 : 0);
      } else {
        Mix_HaltChannel(w.channel);
        WarnUnreadable(w.data->path);
      }
      return true;
    });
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

  // The clip's chunk when decoded (ready); otherwise it goes first in the loader's queue.
  Mix_Chunk* ReadyOrFirst(const std::shared_ptr<ClipVoiceData>& data, bool& ready) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!loader_ && data->state == ClipVoiceData::kQueued) {  // no loader thread: decode here
      data->state = ClipVoiceData::kDecoding;
      lock.unlock();
      Finish(*data, DecodeChunk(data->bytes));
      ready = true;
      return data->chunk;
    }
    ready = data->state == ClipVoiceData::kDone;
    if (data->state == ClipVoiceData::kQueued) queue_.push_front(data);  // its later entry is skipped
    wake_.notify_all();
    return ready ? data->chunk : nullptr;
  }

  void Finish(ClipVoiceData& data, Mix_Chunk* chunk) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      data.chunk = chunk;
      data.state = ClipVoiceData::kDone;
      std::string().swap(data.bytes);
    }
  }

  void LoaderLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      std::shared_ptr<ClipVoiceData> data = queue_.front().lock();
      queue_.pop_front();
      if (!data || data->state != ClipVoiceData::kQueued) continue;
      data->state = ClipVoiceData::kDecoding;
      lock.unlock();
      Finish(*data, DecodeChunk(data->bytes));
      data.reset();  // a clip dropped meanwhile frees its chunk here, before the lock is taken again
      lock.lock();
    }
  }

  int freq_, channels_, bps_;
  std::vector<int> serial_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::weak_ptr<ClipVoiceData>> queue_;
  struct Waiting {
    int channel, serial;
    std::shared_ptr<ClipVoiceData> data;
    bool loop;
  };
  std::vector<Waiting> waiting_;  // voices holding their channel until their clip is decoded
  std::vector<Uint8> silenceSamples_;
  Mix_Chunk* silence_ = nullptr;
  bool stopping_ = false;
  SDL_Thread* loader_ = nullptr;  // none: clips are decoded when first played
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
