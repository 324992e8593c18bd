// Sound playback by name: one source per (name, object), the player's switches, throttled cries, the
// shipped sound list, and what a broken list or a missing file gives.
#include <gtest/gtest.h>

#include <set>

#include "audio/audio_manager.h"
#include "audio/background_music.h"
#include "audio/sound_names.h"
#include "audio/sound_profiles.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "framework/audio_settings/audio_setting.h"
#include "framework/configuration_temp_content.h"
#include "support/engine_fixture.h"

namespace {

using namespace Wreckfall::Audio;
using Vorlo::AudioSetting;

// The tests play sounds by name on game objects and read the result off the engine's AudioSource:
// its clip, volume, mute flag and play count. SoundNames supplies a name, AudioManager finds or
// makes the source for that name and object, and SoundProfiles gives the volume, kind and
// repetition. AudioSetting then acts on sources that already exist as well as on later requests.
// Play counts matter throughout, because they tell a sound that went on playing from one that was
// started again.
class AudioTest : public wftest::EngineTest {
 protected:
  void AfterInit() override { engine::InstallAudio(true); }
  engine::GameObject* Object(const char* name) { return engine::GameObject::Create(name); }
};

TEST_F(AudioTest, OneSourcePerNameAndObjectReusedWhilePlaying) {
  engine::GameObject* tnt = Object("TNT");
  AudioManager::PlaySource("explosion_1", tnt, false);
  engine::AudioSource* source = AudioManager::FindSource("explosion_1", tnt);
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume, SoundProfiles::GetVolume("explosion_1"));
  EXPECT_FLOAT_EQ(source->spatialBlend, 1);
  EXPECT_FALSE(source->loop);

  // The last argument matters while the sound is still playing: false leaves it alone and the
  // count stays 1, true starts it over and the count becomes 2. Once it has finished, false starts
  // it as well, which gives 3 below.
  AudioManager::PlaySource("explosion_1", tnt, false);
  EXPECT_EQ(source->playCount(), 1) << "left playing";
  AudioManager::PlaySource("explosion_1", tnt, true);
  EXPECT_EQ(source->playCount(), 2) << "restarted";
  // A restart reuses the component, so two starts still leave one source on the object.
  EXPECT_EQ(tnt->GetComponents<engine::AudioSource>().size(), 1u);

  engine::GameObject* other = Object("OtherTNT");
  AudioManager::PlaySource("explosion_1", other, false);
  EXPECT_NE(AudioManager::FindSource("explosion_1", other), source) << "each object has its own";
  AudioManager::PlaySource("explosion_2", tnt, false);
  EXPECT_EQ(tnt->GetComponents<engine::AudioSource>().size(), 2u);

  // The restart above put the sound back at its beginning, so one full clip length plus a small
  // margin is sure to pass its end.
  RunSeconds(source->clip()->length() + 0.1);
  EXPECT_FALSE(source->isPlaying());
  AudioManager::PlaySource("explosion_1", tnt, false);
  EXPECT_EQ(source->playCount(), 3) << "a finished sound starts again";
}

TEST_F(AudioTest, NoParentPlaysFromTheMainCamera) {
  engine::GameObject* cam = Object("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  // With no parent given, the source is attached to the main camera's object, which is why the
  // lookups below go through cam.
  AudioManager::PlaySource(SoundNames::click(), nullptr, false);
  ASSERT_NE(AudioManager::FindSource("Click", cam), nullptr);
  EXPECT_TRUE(AudioManager::FindSource("Click", cam)->isPlaying());
}

TEST_F(AudioTest, BlankAndUndefinedNames) {
  engine::GameObject* g = Object("Thing");
  // Empty and whitespace-only names are turned away before a source is made, unlike an undefined
  // name, which gets a source without a clip.
  AudioManager::PlaySource("", g, false);
  AudioManager::PlaySource("   ", g, false);
  EXPECT_TRUE(g->GetComponents<engine::AudioSource>().empty());
  AudioManager::PlaySource("no_such_sound", g, false);
  engine::AudioSource* silent = AudioManager::FindSource("no_such_sound", g);
  ASSERT_NE(silent, nullptr) << "an undefined name still gets a source";
  EXPECT_EQ(silent->clip(), nullptr);
  EXPECT_FALSE(silent->isPlaying());
}

TEST_F(AudioTest, MusicSwitchedOffStartsNothingAndMutesWhatPlays) {
  engine::GameObject* scene = Object("HomeMusic");
  // The switch is a toggle, not a setter, so the test depends on music being on at the start and
  // on counting its calls.
  AudioSetting::ToggleMusic();  // off
  AudioManager::PlaySource(SoundNames::background(), scene, false);
  EXPECT_EQ(AudioManager::FindSource("background", scene), nullptr) << "no source for a kind switched off";
  AudioSetting::ToggleMusic();  // on again: nothing starts by itself
  EXPECT_EQ(AudioManager::FindSource("background", scene), nullptr);

  scene->AddComponent<BackgroundMusic>();
  // The component starts the music on a frame, not when it is added, so the source can be looked
  // up only after this.
  RunFrames(1);
  engine::AudioSource* music = AudioManager::FindSource("background", scene);
  ASSERT_NE(music, nullptr) << "the scene's music starts on its first frame";
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);

  AudioSetting::ToggleMusic();
  EXPECT_TRUE(music->mute());
  EXPECT_TRUE(music->isPlaying()) << "muted, not stopped";
  AudioSetting::ToggleMusic();
  EXPECT_FALSE(music->mute());
  EXPECT_EQ(music->playCount(), 1) << "it comes back without restarting";
}

TEST_F(AudioTest, HoldingAudioMutesLoopsOfEveryKindAndReleasingBringsThemBack) {
  // One object carries a sound loop and a music loop, so the hold can be seen to cross both kinds
  // while the sound switch at the end touches only one.
  engine::GameObject* saw = Object("Saw");
  AudioManager::PlaySource(SoundNames::saw_rotating(), saw, false);
  AudioManager::PlaySource(SoundNames::background(), saw, false);
  engine::AudioSource* loop = AudioManager::FindSource("saw_rotating", saw);
  engine::AudioSource* music = AudioManager::FindSource("background", saw);
  ASSERT_TRUE(loop && music);
  AudioSetting::HoldAudio();
  EXPECT_TRUE(loop->mute());
  EXPECT_TRUE(music->mute());
  AudioManager::PlaySource(SoundNames::explosion(), saw, false);
  // The two are the loops from before the hold; a third would mean the explosion had been given a
  // source.
  EXPECT_EQ(saw->GetComponents<engine::AudioSource>().size(), 2u) << "nothing starts during a hold";
  RunSeconds(2);
  AudioSetting::ReleaseAudio();
  EXPECT_FALSE(loop->mute());
  EXPECT_FALSE(music->mute());
  EXPECT_TRUE(loop->isPlaying());
  // The count is still 1 after two seconds on hold, so the loop was muted and went on running
  // instead of being stopped and replayed.
  EXPECT_EQ(loop->playCount(), 1);

  AudioSetting::ToggleSound();
  EXPECT_TRUE(loop->mute());
  EXPECT_FALSE(music->mute()) << "each source follows its own kind";
}

TEST_F(AudioTest, SourcesDestroyedWithTheirObjectAreRemade) {
  engine::GameObject* g = Object("Crate");
  AudioManager::PlaySource("Click", g, false);
  engine::Destroy(AudioManager::FindSource("Click", g));
  // The frame lets the destruction finish. The next play must then make a new source and not reuse
  // a remembered pointer to the old one.
  RunFrames(1);
  AudioManager::PlaySource("Click", g, false);
  ASSERT_NE(AudioManager::FindSource("Click", g), nullptr);
  EXPECT_TRUE(AudioManager::FindSource("Click", g)->isPlaying());
  engine::Destroy(g);
  RunFrames(1);
  // Nothing is checked after this call: the test passes if the refresh does not touch the sources
  // that went with the object.
  AudioSetting::ToggleSound();  // refreshing skips what is gone
}

// The throttle sits in the name functions themselves: a call made too early returns an empty name,
// which PlaySource ignores. A call that returns a name starts the wait anew for everyone.
TEST_F(AudioTest, ThrottledCriesAreSharedByEveryCaller) {
  struct Case {
    const std::string& (*name)();
    float interval;
  };
  for (Case c : {Case{&SoundNames::fall, 0.5f}, Case{&SoundNames::ouch, 1.5f}, Case{&SoundNames::bone_breaking, 2}}) {
    EXPECT_FALSE(c.name().empty());
    EXPECT_TRUE(c.name().empty()) << "declined right after";
    RunSeconds(c.interval - 0.1);
    // A declined call does not restart the wait. For the 0.5 s cry this one comes at 0.4 s and is
    // refused, and the one at 0.6 s succeeds although only 0.2 s have passed since the refusal.
    EXPECT_TRUE(c.name().empty());
    RunSeconds(0.2);
    EXPECT_FALSE(c.name().empty());
  }
  // Slow motion stretches the wait in real time: the clocks use game time.
  SoundNames::fall();
  // At a scale of 0.2, the 0.6 s below are only 0.12 s of game time, short of the 0.5 s wait. A
  // further 2.2 s bring it to 0.56 s, and the cry is given again.
  engine::Time::SetTimeScale(0.2f);
  RunSeconds(0.6);
  EXPECT_TRUE(SoundNames::fall().empty());
  RunSeconds(2.2);
  EXPECT_FALSE(SoundNames::fall().empty());
}

TEST_F(AudioTest, VariantsStayInTheirRanges) {
  std::set<std::string> parts, hits, falls;
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(SoundNames::arrow_fire(), "arrow_fire_1");
    parts.insert(SoundNames::vehicle_part_break());
    hits.insert(SoundNames::arrow_hit());
    // Just over the 0.5 s wait of the fall cry; with less, empty names would end up in the set.
    RunSeconds(0.51);
    falls.insert(SoundNames::fall());
  }
  // Comparing whole sets catches a variant that never turns up as well as one outside the range.
  EXPECT_EQ(parts, (std::set<std::string>{"vehicle_part_break_1", "vehicle_part_break_2", "vehicle_part_break_3",
                                          "vehicle_part_break_4"}));
  EXPECT_EQ(hits, (std::set<std::string>{"arrow_hit_1", "arrow_hit_2"}));
  EXPECT_EQ(falls, (std::set<std::string>{"fall_4", "fall_5"}));
}

TEST_F(AudioTest, EveryNamedSoundIsInTheShippedListWithItsClip) {
  // Sounds with variants are written out by name, because their functions return one pick per call
  // and some of them may return an empty name.
  std::vector<std::string> named = {SoundNames::click(), SoundNames::saw_rotating(), SoundNames::timebomb(),
                                    SoundNames::long_explosion(), SoundNames::background(), SoundNames::helicopter(),
                                    SoundNames::buyInsurance(), SoundNames::complete(), "bone_breaking2",
                                    "arrow_fire_1", "arrow_hit_1", "arrow_hit_2", "explosion_1", "explosion_2",
                                    "fall_4", "fall_5", "ouch_1", "ouch_2"};
  for (int i = 1; i <= 4; ++i) named.push_back("vehicle_part_break_" + std::to_string(i));
  for (const auto& name : named) EXPECT_TRUE(SoundProfiles::IsDefinitionExisted(name)) << name;
  // The check also runs the other way: each entry of the list, named in code or not, must load a
  // clip that has some length.
  for (const auto& name : SoundProfiles::Names()) {
    auto clip = SoundProfiles::GetAudioClip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 0) << name;
  }
  EXPECT_EQ(SoundProfiles::GetAudioType("background"), Vorlo::AudioType::MUSIC);
  EXPECT_EQ(SoundProfiles::GetAudioType("Click"), Vorlo::AudioType::SOUND);
  EXPECT_TRUE(SoundProfiles::IsRepeated("saw_rotating"));
  // An undefined name does not fail but falls back to an unrepeated sound at volume 0.
  EXPECT_EQ(SoundProfiles::GetAudioType("undefined"), Vorlo::AudioType::SOUND);
  EXPECT_FALSE(SoundProfiles::IsRepeated("undefined"));
  EXPECT_EQ(SoundProfiles::GetVolume("undefined"), 0);
  // The streamed part is evaluated only when the expectation fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// A sound list written for the test, next to the shipped clips.
class AudioListTest : public AudioTest {
 protected:
  // The temporary folder is the only content root, so the shipped sound list is out of sight and
  // Click.wav is the one clip that can be found.
  void Configure(engine::EngineOptions& o) override {
    content.Copy(wftest::ShippedContent() / "Audios/Click.wav", "Audios/Click.wav");
    o.contentRoots = {content.root()};
  }
  wftest::TempContent content;
};

TEST_F(AudioListTest, AMissingClipFileIsDefinedButSilent) {
  // The list has to be written before the first SoundProfiles call, which reads it. Its entries
  // cover a volume above the range (2.0 becomes 1), a repeated name (0.9 is ignored in favour of
  // 0.5), a volume of the wrong type, which leaves the name undefined, and a path leading out of
  // the content.
  content.Write("Configs/Audio.SoundList.json", R"({"profiles": [
      {"clipName": "Click", "volume": 0.5, "repeated": false, "isMusic": false},
      {"clipName": "lost_file", "volume": 2.0, "repeated": true, "isMusic": true},
      {"clipName": "Click", "volume": 0.9},
      {"clipName": "", "volume": 1},
      {"clipName": "typo", "volume": "loud"},
      {"clipName": "../../outside", "volume": 1}]})");
  EXPECT_TRUE(SoundProfiles::IsDefinitionExisted("lost_file"));
  EXPECT_EQ(SoundProfiles::GetAudioClip("lost_file"), nullptr);
  EXPECT_FLOAT_EQ(SoundProfiles::GetVolume("lost_file"), 1) << "volumes are kept within 0 to 1";
  EXPECT_FLOAT_EQ(SoundProfiles::GetVolume("Click"), 0.5) << "the first definition of a name wins";
  EXPECT_FALSE(SoundProfiles::IsDefinitionExisted("typo"));
  EXPECT_EQ(SoundProfiles::GetAudioClip("../../outside"), nullptr) << "clip paths stay inside the content";

  engine::GameObject* g = engine::GameObject::Create("Box");
  AudioManager::PlaySource("lost_file", g, false);
  ASSERT_NE(AudioManager::FindSource("lost_file", g), nullptr);
  EXPECT_FALSE(AudioManager::FindSource("lost_file", g)->isPlaying()) << "plays silently";
}

TEST_F(AudioListTest, AnUnreadableListDefinesNothing) {
  // The three texts fail at different depths: JSON that is cut off, a top level that is not an
  // object, and profiles that are not an array.
  for (const char* text : {"{\"profiles\": [", "[]", "{\"profiles\": {}}"}) {
    SCOPED_TRACE(text);
    content.Write("Configs/Audio.SoundList.json", text);
    // A fresh engine is needed for each text, so that a list read in the previous round is not
    // carried over. Passing the same options keeps the temporary content root.
    engine::Engine::Get().Shutdown();
    engine::Engine::Get().Init(engine::Engine::Get().options());
    // Cleared after the restart, so that the single warning expected below can only come from
    // reading the list.
    warnings.clear();
    EXPECT_FALSE(SoundProfiles::IsDefinitionExisted("Click"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("The sound list Configs/Audio.SoundList cannot be read"), std::string::npos);
    engine::GameObject* g = engine::GameObject::Create("Box");
    AudioManager::PlaySource("Click", g, false);  // undefined now: a silent source, no crash
    EXPECT_FALSE(AudioManager::FindSource("Click", g)->isPlaying());
  }
}

}  // namespace
