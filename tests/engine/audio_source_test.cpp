// Audio sources on the silent mixer (and once on the SDL mixer over the dummy driver): playing, stopping
// after the clip's length on the virtual clock, looping, muting, missing clips.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>
#include <string>
#include <iterator>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit WAV of `seconds` of a quiet square wave.
void WriteWav(const fs::path& file, double seconds, int rate = 22050) {
  auto frames = static_cast<uint32_t>(seconds * rate);
  std::ofstream o(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  o.write("RIFF", 4); u32(36 + frames * 2); o.write("WAVEfmt ", 8);
  u32(16); u16(1); u16(1); u32(static_cast<uint32_t>(rate)); u32(static_cast<uint32_t>(rate) * 2); u16(2); u16(16);
  o.write("data", 4); u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
}

// The headers an Ogg Vorbis file starts and ends with: enough to carry its rate and sample count.
void WriteOggHeaders(const fs::path& file, uint32_t rate, uint64_t samples) {
  std::string d;
  auto page = [&](uint64_t granule, const std::string& packet) {
    std::string p = "OggS";
    p += '\0'; p += '\0';
    for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xFF);
    p += std::string(12, '\0');
    p += '\1';
    p += static_cast<char>(packet.size());
    return p + packet;
  };
  std::string id = "\x01vorbis";
  id += std::string(4, '\0');
  id += '\2';
  for (int i = 0; i < 4; ++i) id += static_cast<char>((rate >> (8 * i)) & 0xFF);
  id += std::string(16, '\0');
  d += page(0, id);
  d += page(samples / 2, std::string(20, 'x'));
  d += page(samples, std::string(20, 'y'));
  std::ofstream(file, std::ios::binary) << d;
}

class AudioTest : public wftest::EngineTest {
 protected:
  void Configure(EngineOptions& o) override {
    root = fs::temp_directory_path() / ("wf_audio_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "Sounds");
    WriteWav(root / "Sounds" / "half.wav", 0.5);
    WriteOggHeaders(root / "Sounds" / "tune.ogg", 44100, 44100 * 3 / 2);
    o.contentRoots = {root, WF_DEFAULT_CONTENT_DIR};
    o.virtualFrameSeconds = 0.01;
  }
  void AfterInit() override { InstallAudio(silent); }
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(root);
  }
  AudioSource* Source(const std::string& clip, bool loop = false) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->loop = loop;
    s->SetClipPath(clip);
    return s;
  }
  fs::path root;
  bool silent = true;
};

TEST_F(AudioTest, ClipsAreMeasuredWithoutADevice) {
  EXPECT_TRUE(Audio::silent());
  auto wav = AudioClips::Load("Sounds/half");
  ASSERT_TRUE(wav);
  EXPECT_NEAR(wav->length(), 0.5f, 1e-3f);
  EXPECT_EQ(wav->frequency(), 22050);
  EXPECT_EQ(wav->name(), "half");
  EXPECT_EQ(AudioClips::Load("Sounds/half"), wav);  // cached
  auto ogg = AudioClips::Load("Sounds/tune");
  ASSERT_TRUE(ogg);
  EXPECT_NEAR(ogg->length(), 1.5f, 1e-3f);
  auto click = AudioClips::Load("Audios/Click");  // the game's own content
  ASSERT_TRUE(click);
  EXPECT_GT(click->length(), 0.01f);
}

// Plain WAV files are measured from their headers alone: the same length SDL's full decoding gives, for
// every sound the game ships and for a file cut short of what its header promises.
TEST_F(AudioTest, PlainWavLengthsFromTheHeadersMatchTheDecodedOnes) {
  auto decoded = [](const fs::path& file) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buf, &len)) return -1.0;
    SDL_FreeWAV(buf);
    return static_cast<double>(len / (SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels)) / wav.freq;
  };
  {
    std::string whole;
    {
      std::ifstream in(root / "Sounds" / "half.wav", std::ios::binary);
      whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(root / "Sounds" / "cut.wav", std::ios::binary) << whole.substr(0, 44 + 2 * 5000 + 1);
  }
  std::vector<fs::path> files = {root / "Sounds" / "cut.wav"};
  for (auto& e : fs::recursive_directory_iterator(WF_DEFAULT_CONTENT_DIR))
    if (e.path().extension() == ".wav") files.push_back(e.path());
  ASSERT_GT(files.size(), 10u);
  for (const fs::path& file : files) {
    fs::path mounted = fs::relative(file, file.string().starts_with(root.string()) ? root : fs::path(WF_DEFAULT_CONTENT_DIR));
    auto found = Resources::Resolve(mounted.replace_extension().string(), {".wav"});
    ASSERT_TRUE(found) << file;
    ClipInfo info;
    ASSERT_TRUE(ReadClipInfo(*found, info)) << file;
    EXPECT_NEAR(info.length, decoded(file), 1e-6) << file;
  }
  auto cut = AudioClips::Load("Sounds/cut");
  ASSERT_TRUE(cut);
  EXPECT_NEAR(cut->length(), 5000.0 / 22050, 1e-6);
}

TEST_F(AudioTest, ASourcePlaysForItsClipsLengthOnTheEngineClock) {
  AudioSource* s = Source("Sounds/half");
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  RunSeconds(0.3);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.3f, 0.011f);
  RunSeconds(0.25);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);

  // The time scale does not stretch sound.
  Time::SetTimeScale(0.2f);
  s->Play();
  RunSeconds(0.55);
  EXPECT_FALSE(s->isPlaying());
  Time::SetTimeScale(1);

  // Play restarts a playing source; Stop ends it at once.
  s->Play();
  RunSeconds(0.4);
  s->Play();
  RunSeconds(0.4);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->playCount(), 4);
}

TEST_F(AudioTest, ALoopingSourcePlaysUntilStopped) {
  AudioSource* s = Source("Sounds/half", true);
  s->Play();
  RunSeconds(1.7);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 0.011f);  // 1.7 s into a 0.5 s loop
  s->SetMute(true);
  EXPECT_TRUE(s->isPlaying());  // muted sources keep time
  s->gameObject()->SetActive(false);  // deactivating stops
  EXPECT_FALSE(s->isPlaying());
  s->gameObject()->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, AMissingClipIsSilentAndWarnsOnce) {
  AudioSource* a = Source("Sounds/nothing_here");
  AudioSource* b = Source("Sounds/nothing_here");
  EXPECT_EQ(a->clip(), nullptr);
  EXPECT_EQ(a->clipPath(), "Sounds/nothing_here");
  a->Play();
  b->Play();
  EXPECT_FALSE(a->isPlaying());
  RunFrames(2);
  int n = 0;
  for (auto& w : warnings) n += w.find("nothing_here") != std::string::npos;
  EXPECT_EQ(n, 1);
  // A path out of the content folders is refused, not opened.
  EXPECT_EQ(AudioClips::Load("../../etc/passwd"), nullptr);
  EXPECT_TRUE(Logged("refused"));
  Audio::Vibrate();
  EXPECT_EQ(Audio::vibrationCount(), 1);
}

TEST_F(AudioTest, TemplatesPlayOnAwake) {
  auto t = Templates::Parse(R"({"name": "music", "components": [
      {"type": "AudioSource", "clip": "Sounds/half", "loop": true, "volume": 0.4, "spatialBlend": 1}]})");
  ASSERT_TRUE(t);
  GameObject* g = Instantiate(*t);
  auto* s = g->GetComponent<AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->volume, 0.4f);
  EXPECT_FLOAT_EQ(s->spatialBlend, 1);
  GameObject* copy = Instantiate(*g);
  EXPECT_EQ(copy->GetComponent<AudioSource>()->clip(), s->clip());
}

class AudioDeviceTest : public AudioTest {
 protected:
  void AfterInit() override {
    silent = false;
    AudioTest::AfterInit();
  }
};

TEST_F(AudioDeviceTest, TheSdlMixerDecodesAndTimesLikeTheSilentOne) {
  ASSERT_FALSE(Audio::silent()) << "no audio device, not even the dummy driver";
  auto clip = AudioClips::Load("Sounds/half");
  ASSERT_TRUE(clip);
  ASSERT_TRUE(clip->voiceData);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  AudioSource* s = Source("Sounds/half");
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  RunSeconds(0.6);
  EXPECT_FALSE(s->isPlaying());
}

// The device opens beside the first scene; one that cannot open leaves the game silent, says so once,
// and clips are still measured.
TEST_F(AudioTest, ADeviceThatCannotOpenLeavesTheGameSilentAndSaysSo) {
  const char* was = SDL_getenv("SDL_AUDIODRIVER");
  const std::string driver = was ? was : "";
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  InstallAudio(false);
  SDL_setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  EXPECT_TRUE(Audio::silent());
  EXPECT_TRUE(Logged("Audio device unavailable"));
  auto clip = AudioClips::Load("Sounds/half");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
  AudioSource* s = Source("Sounds/half");
  s->Play();
  EXPECT_TRUE(s->isPlaying());
}

// Clips are decoded off the game thread: one played the moment it is loaded starts once it is ready, one
// stopped before that never sounds, and one that cannot be decoded is told and stays silent.
TEST_F(AudioDeviceTest, AClipPlayedBeforeItIsDecodedStartsWhenReadyOrNotAtAllIfStopped) {
  ASSERT_FALSE(Audio::silent());
  int freq = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &channels));
  auto playing = [] {
    std::vector<Mix_Chunk*> out;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
      if (Mix_Playing(ch)) out.push_back(Mix_GetChunk(ch));
    return out;
  };

  AudioSource* kept = Source("Sounds/half", true);
  kept->Play();
  AudioSource* stopped = Source("Sounds/half");
  stopped->Play();
  stopped->Stop();
  for (int i = 0; i < 200 && (playing().empty() || playing()[0]->alen < 8192u); ++i) {
    SDL_Delay(2);
    RunFrames(1);
  }
  auto now = playing();
  ASSERT_EQ(now.size(), 1u) << "the kept voice only";
  const double seconds = static_cast<double>(now[0]->alen) / (freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
  EXPECT_NEAR(seconds, 0.5, 0.01) << "the clip itself, not the silence holding its channel";
  kept->Stop();
  EXPECT_TRUE(playing().empty());

  AudioSource* broken = Source("Sounds/tune");  // headers only: measured, but nothing to decode
  broken->Play();
  for (int i = 0; i < 200 && !Logged("unreadable: Sounds/tune"); ++i) {
    SDL_Delay(2);
    RunFrames(1);
  }
  EXPECT_TRUE(Logged("unreadable: Sounds/tune"));
  EXPECT_TRUE(playing().empty());
}

}  // namespace
