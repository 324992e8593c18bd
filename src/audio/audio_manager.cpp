/*
 * Turns a sound name and a scene object into a playing audio source, keeping one shared map from
 * that pair to a weak reference. PlaySource checks the player's switch, finds the pair's source or
 * builds it from its profile, then starts it. The map does not keep sources alive: one that is
 * gone is rebuilt in the same entry at the next play, or its entry is swept out by RefreshAudios
 * when the switches change.
 */
#include "audio/audio_manager.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "audio/sound_profiles.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "framework/audio_settings/audio_setting.h"
#include "framework/utilities/supporter.h"

namespace Wreckfall::Audio {
namespace {

struct Entry {
  engine::Weak<engine::AudioSource> source;
  AudioType type;
};
using Key = std::pair<std::string, uint64_t>;  // (sound name, object id)
using KeyView = std::pair<std::string_view, uint64_t>;
// Compares keys with views of keys, so finding a source copies no name.
struct KeyLess {
  using is_transparent = void;
  static KeyView View(const Key& k) { return {k.first, k.second}; }
  static KeyView View(const KeyView& k) { return k; }
  // Either side may be a stored key or a view. Both become views and compare by name first, then
  // by object id, so lookups follow the same order as the stored keys.
  template <class A, class B>
  bool operator()(const A& a, const B& b) const { return View(a) < View(b); }
};

std::map<Key, Entry, KeyLess>& Sources() {
  static std::map<Key, Entry, KeyLess> sources;
  return sources;
}
[[maybe_unused]] const bool kResetRegistered =
    (engine::ProcessState::RegisterReset([] { Sources().clear(); }), true);
// Every change of the player's switches reaches the sources made here.
[[maybe_unused]] const bool kRefresherInstalled =
    (Vorlo::AudioSetting::SetAudioRefresher(&AudioManager::RefreshAudios), true);

KeyView KeyOf(std::string_view name, const engine::GameObject* parent) {
  return {name, parent ? parent->instanceId() : 0};
}

}  // namespace

void AudioManager::PlaySource(std::string_view name, engine::GameObject* parent, bool restartIfPlaying) {
  if (Vorlo::Supporter::IsStrNull(name)) return;
  if (!parent) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    parent = camera->gameObject();
  }
  bool defined = SoundProfiles::IsDefinitionExisted(name);
  AudioType type = SoundProfiles::GetAudioType(name);
  // Tested before the map is touched, so a switched-off sound leaves no entry behind. An undefined
  // name skips the test and gets a source with no clip and volume 0.
  if (defined && !Vorlo::AudioSetting::IsAudioTypeOn(type)) return;

  auto found = Sources().find(KeyOf(name, parent));
  if (found == Sources().end()) found = Sources().emplace(Key{std::string(name), parent->instanceId()}, Entry{}).first;
  Entry& entry = found->second;
  engine::AudioSource* source = entry.source.get();
  // The weak reference is empty for a new entry and for a source that has gone. One already asked
  // to be destroyed must be replaced too, since it would not last.
  if (!source || source->destroyRequested()) {
    source = parent->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->SetClip(SoundProfiles::GetAudioClip(name));
    source->SetVolume(SoundProfiles::GetVolume(name));
    source->SetMute(false);
    source->loop = SoundProfiles::IsRepeated(name);
    source->spatialBlend = 1;
    entry = Entry{source, type};
  }
  if (source->isPlaying()) {
    if (!restartIfPlaying) return;
    source->Stop();
  }
  source->Play();
}

void AudioManager::RefreshAudios() {
  auto& sources = Sources();
  // Sources go with their objects; their entries have no further use.
  std::erase_if(sources, [](const auto& e) { return !e.second.source; });
  // Needs the sweep above, which leaves only entries whose source can be dereferenced.
  for (auto& [key, entry] : sources) entry.source->SetMute(!Vorlo::AudioSetting::IsAudioTypeOn(entry.type));
}

// A null parent is looked up under id 0, not under the main camera's object.
engine::AudioSource* AudioManager::FindSource(std::string_view name, const engine::GameObject* parent) {
  auto it = Sources().find(KeyOf(name, parent));
  return it == Sources().end() ? nullptr : it->second.source.get();
}

}  // namespace Wreckfall::Audio
