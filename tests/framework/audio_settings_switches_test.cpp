// The player's audio switches: defaults and persistence, holds, the notification every change sends, and
// the on-screen toggle and indicator.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/kv_store.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/audio_settings/audio_agent.h"
#include "framework/audio_settings/audio_setting.h"
#include "framework/audio_settings/audio_setting_updater.h"
#include "framework/audio_settings/audio_toggle_button.h"
#include "framework/configuration_temp_content.h"
#include "support/engine_fixture.h"

namespace {

using namespace Vorlo;

// Keeps messages in order of arrival, whatever the channel, so that tests can compare the whole
// sequence.
class Recorder : public IMessageReceiver {
 public:
  void MessageArrives(const std::string& channel, const std::string& message) override { heard.push_back(message); }
  std::vector<std::string> heard;
};

// Runs on a store kept on disk, so that Restart can show which values survive a launch and which
// live only in memory.
class AudioSettingTest : public wftest::EngineTest {
 protected:
  // The store is written under this test's own temporary folder, which keeps one test's switches
  // from reaching another.
  void Configure(engine::EngineOptions& o) override {
    o.inMemoryStore = false;
    o.dataDir = data.root();
  }
  void AfterInit() override { engine::InstallAudio(true); }
  // The options are copied before the shutdown and reused, so the new run opens the same data
  // folder. Audio has to be installed again by hand.
  void Restart() {
    engine::EngineOptions o = engine::Engine::Get().options();
    engine::Engine::Get().Shutdown();
    engine::Engine::Get().Init(o);
    AfterInit();
  }
  // Lives as long as the fixture, so the stored switches are still there after Restart.
  wftest::TempContent data;
};

TEST_F(AudioSettingTest, SwitchesStartOnAndATogglePersists) {
  EXPECT_TRUE(AudioSetting::IsSoundOn());
  EXPECT_TRUE(AudioSetting::IsMusicOn());
  EXPECT_TRUE(AudioSetting::IsVibrationOn());
  // Two accessors differ only in the case of their first letter: IsSoundOn gives the effective
  // switch, holds included, while isSoundOn reads a cached copy that can lag behind it.
  EXPECT_TRUE(AudioSetting::isSoundOn());
  for (const char* key : {"GSM_SettingKey_music", "GSM_SettingKey_sound", "GSM_SettingKey_vibration"})
    EXPECT_FALSE(engine::KeyValueStore::HasKey(key)) << "nothing is stored before the first toggle";

  // A toggle returns the state after the flip, here on to off, and stores it as a word.
  EXPECT_FALSE(AudioSetting::ToggleMusic());
  EXPECT_EQ(engine::KeyValueStore::GetString("GSM_SettingKey_music"), "false");
  Restart();
  EXPECT_FALSE(AudioSetting::IsMusicOn());
  EXPECT_TRUE(AudioSetting::IsAudioTypeOn(AudioType::SOUND));
  EXPECT_TRUE(AudioSetting::ToggleMusic());
  EXPECT_FALSE(AudioSetting::ToggleVibration());
  EXPECT_FALSE(AudioSetting::IsAudioTypeOn(AudioType::VIBRATION));
}

// Only a readable "false" turns a switch off; a word that cannot be read falls back to the
// default, on.
TEST_F(AudioSettingTest, AStoredWordThatIsNotABoolReadsAsOn) {
  engine::KeyValueStore::SetString("GSM_SettingKey_sound", "maybe");
  EXPECT_TRUE(AudioSetting::IsSoundOn());
}

// The words after the name are sound, music and vibration, in that order. Toggling music gives
// True False True, a hold turns all three False, and the release brings back True False True
// because music is still off in the store.
TEST_F(AudioSettingTest, EveryNotificationCarriesAllThreeEffectiveSwitches) {
  Recorder r;
  AudioSetting::CallMeWhenAudioSettingChanges(&r, true);
  EXPECT_EQ(r.heard, std::vector<std::string>{""}) << "called at once with an empty message";
  AudioSetting::ToggleMusic();
  AudioSetting::HoldAudio();
  EXPECT_FALSE(AudioSetting::IsSoundOn());
  EXPECT_FALSE(AudioSetting::IsVibrationOn());
  AudioSetting::ReleaseAudio();
  AudioSetting::ToggleVibration();
  EXPECT_EQ(r.heard, (std::vector<std::string>{"", "AudioSettingChanged True False True",
                                                "AudioSettingChanged False False False",
                                                "AudioSettingChanged True False True",
                                                "AudioSettingChanged True False False"}));
  AudioSetting::CallMeWhenAudioSettingChanges(nullptr, true);  // ignored
}

// A toggle during a hold does two things: it flips the stored switch and sets the cached copy to
// the effective value, which is off while held. Releasing updates only what IsSoundOn reports, so
// the two accessors can disagree afterwards.
TEST_F(AudioSettingTest, ToggleSoundDuringAHoldFlipsTheStoreAndTheCachedCopyStaysOff) {
  AudioSetting::HoldAudio();
  EXPECT_FALSE(AudioSetting::ToggleSound()) << "held: the effective switch is off";
  EXPECT_EQ(engine::KeyValueStore::GetString("GSM_SettingKey_sound"), "false");
  EXPECT_FALSE(AudioSetting::isSoundOn());
  AudioSetting::ReleaseAudio();
  EXPECT_FALSE(AudioSetting::IsSoundOn()) << "the stored switch was flipped off";
  AudioSetting::HoldAudio();
  // The store goes from off back to on here, yet the call still returns false because the hold
  // decides the effective value.
  EXPECT_FALSE(AudioSetting::ToggleSound());
  AudioSetting::ReleaseAudio();
  EXPECT_TRUE(AudioSetting::IsSoundOn()) << "the store follows the toggles";
  EXPECT_FALSE(AudioSetting::isSoundOn()) << "the copy waits for the next toggle or launch";
  // A launch fills the cached copy from the store, which holds on after the two flips.
  Restart();
  EXPECT_TRUE(AudioSetting::isSoundOn());
}

// Each call makes a new sprite, so the on and off pictures can be told apart by pointer.
std::shared_ptr<engine::Sprite> MakeSprite(const char* name) {
  auto s = engine::Sprite::Create(engine::Texture::Create(2, 2, name));
  s->SetName(name);
  return s;
}

TEST_F(AudioSettingTest, TheMusicButtonAndItsIndicatorFollowPressesAndHolds) {
  engine::GameObject* indicator = engine::GameObject::Create("MusicIcon");
  auto* image = indicator->AddComponent<engine::Image>();
  auto* updater = indicator->AddComponent<AudioSettingUpdater>();
  updater->audioType = AudioType::MUSIC;
  updater->onSprite = MakeSprite("on");
  updater->offSprite = MakeSprite("off");

  engine::GameObject* buttonObject = engine::GameObject::Create("bt_music");
  auto* button = buttonObject->AddComponent<engine::Button>();
  int earlierListener = 0;
  // Added before the toggle component, to show that the toggle drops listeners already on the
  // button.
  button->onClick.AddListener([&] { ++earlierListener; });
  buttonObject->AddComponent<AudioToggleButton>()->audioType = AudioType::MUSIC;
  RunFrames(1);
  ASSERT_EQ(image->sprite(), updater->onSprite) << "shown at once on the first frame";

  // A press runs the whole path within the call: the button flips the music switch, the change is
  // announced, and the indicator swaps its sprite. No frame runs before the checks.
  ASSERT_TRUE(button->Press());
  EXPECT_FALSE(AudioSetting::IsMusicOn());
  EXPECT_EQ(image->sprite(), updater->offSprite);
  EXPECT_EQ(earlierListener, 0) << "the toggle replaces the button's other listeners";
  button->Press();
  EXPECT_EQ(image->sprite(), updater->onSprite);
  // A hold is announced like a toggle, so the icon shows off although the stored switch stays on;
  // the release turns it back.
  AudioSetting::HoldAudio();
  EXPECT_EQ(image->sprite(), updater->offSprite);
  AudioSetting::ReleaseAudio();
  EXPECT_EQ(image->sprite(), updater->onSprite);
  EXPECT_TRUE(AudioSetting::IsSoundOn()) << "the music button leaves sound alone";
}

// Neither object has the widget its component looks for. Each logs its complaint by the first
// frame, and a later change must still go through.
TEST_F(AudioSettingTest, IndicatorAndToggleWithoutTheirWidgetsAreInert) {
  engine::GameObject::Create("Lonely")->AddComponent<AudioSettingUpdater>();
  engine::GameObject::Create("Lonely2")->AddComponent<AudioToggleButton>();
  RunFrames(1);
  EXPECT_TRUE(Logged("Could not find Image component to attach to AudioSettingUpdater. Service denied"));
  EXPECT_TRUE(Logged("Could not find Button component to attach to AudioToggleButton. Service denied"));
  AudioSetting::ToggleSound();  // reaches nobody, breaks nothing
}

TEST_F(AudioSettingTest, TheAgentGuardsSourcesByTheSwitches) {
  auto* source = engine::GameObject::Create("Gun")->AddComponent<engine::AudioSource>();
  // Keeps the source from starting by itself, so that playCount counts only what the agent starts.
  source->playOnAwake = false;
  source->SetClipPath("Audios/Click");
  AudioAgent::PlaySoundIfAllowed(source);
  EXPECT_EQ(source->playCount(), 1);
  AudioSetting::ToggleSound();
  AudioAgent::PlaySoundIfAllowed(source);
  EXPECT_EQ(source->playCount(), 1);
  // The same source plays again although sound is off: the method called picks the switch, not the
  // source, and music is still on.
  AudioAgent::PlayMusicIfAllowed(source);
  EXPECT_EQ(source->playCount(), 2);
  // No mute call came before, so with sound off this call itself leaves the source muted. The
  // music variant then clears the mute, as its switch is on.
  AudioAgent::UnmuteSoundIfAllowed(source);
  EXPECT_TRUE(source->mute());
  AudioAgent::UnmuteMusicIfAllowed(source);
  EXPECT_FALSE(source->mute());
  AudioAgent::MuteSound(source);
  EXPECT_TRUE(source->mute());
  // A null source must be ignored by both the play and the mute calls.
  for (auto f : {&AudioAgent::PlaySoundIfAllowed, &AudioAgent::MuteSound}) f(nullptr);

  // Compared with a starting count, as only the difference matters: the first call adds one and
  // the second, with vibration off, adds none.
  int before = engine::Audio::vibrationCount();
  AudioAgent::VibrateIfAllowed();
  AudioSetting::ToggleVibration();
  AudioAgent::VibrateIfAllowed();
  EXPECT_EQ(engine::Audio::vibrationCount(), before + 1);
}

}  // namespace
