/*
 * Loads the sound list once, on the first query, and answers every later query from memory. Ready
 * triggers Load, which reads the text, has Parse check it, and fills a hash map from name to clip
 * and settings. The public getters all go through Find and fall back to neutral values for an
 * unknown name. Parse itself touches no shared state, so it can be used on any text.
 */
#include "audio/sound_profiles.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <string_view>
#include <unordered_set>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "framework/utilities/supporter.h"

namespace Wreckfall::Audio {
namespace {

using Json = nlohmann::json;

struct Sound {
  std::shared_ptr<const engine::AudioClip> clip;
  float volume;
  bool repeated;
  AudioType type;
};

// Lookup by string_view needs both this transparent hash and the transparent std::equal_to<> in
// the map's type.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct State {
  bool initialized = false;
  // Kept beside the map because the map has no order and Names must return list order.
  SoundProfiles::ProfileArr profileArr;
  std::unordered_map<std::string, Sound, NameHash, std::equal_to<>> sounds;  // looked up by view, no copy
};
State& S() {
  static State s;
  return s;
}
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { S() = State{}; }), true);

// False only when the key is present with the wrong type; a missing key leaves the default in out.
// A bool field takes true or false but not 1, and a number field takes whole numbers as well as
// fractions.
template <class T>
bool Optional(const Json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return false;
  } else {
    if (!it->is_number()) return false;
  }
  out = it->get<T>();
  return true;
}

void Load(State& s) {
  auto text = engine::Resources::LoadText(SoundProfiles::kSoundListPath);
  if (!text) {
    engine::Log::Warning(std::string("The sound list ") + SoundProfiles::kSoundListPath +
                         " is missing. No sound is defined.");
    return;
  }
  std::string error;
  std::vector<std::string> problems;
  auto parsed = SoundProfiles::Parse(*text, &error, &problems);
  if (!parsed) {
    engine::Log::Warning(std::string("The sound list ") + SoundProfiles::kSoundListPath + " cannot be read (" +
                         error + "). No sound is defined.");
    return;
  }
  for (const auto& p : problems)
    engine::Log::Warning(std::string("Skipped a profile of the sound list ") + SoundProfiles::kSoundListPath + ": " + p);
  s.profileArr = std::move(*parsed);
  for (const auto& p : s.profileArr.profiles) {
    // Parse has already dropped repeated names, so each emplace here adds an entry.
    s.sounds.emplace(p.clipName, Sound{engine::AudioClips::Load(SoundProfiles::kClipFolder + p.clipName), p.volume,
                                       p.repeated, p.isMusic ? AudioType::MUSIC : AudioType::SOUND});
  }
}

State& Ready() {
  State& s = S();
  if (!s.initialized) {
    // Set before loading, so a missing or unreadable list is tried and warned about once, not on
    // every query, until a process reset clears the state.
    s.initialized = true;
    Load(s);
  }
  return s;
}

// The pointer leads into the map and holds until a process reset, because nothing is added after
// loading.
const Sound* Find(std::string_view name) {
  State& s = Ready();
  auto it = s.sounds.find(name);
  return it == s.sounds.end() ? nullptr : &it->second;
}

}  // namespace

std::optional<SoundProfiles::ProfileArr> SoundProfiles::Parse(std::string_view text, std::string* error,
                                                              std::vector<std::string>* problems) {
  auto fail = [&](const char* why) -> std::optional<ProfileArr> {
    if (error) *error = why;
    return std::nullopt;
  };
  // With exceptions turned off, bad text comes back as a discarded value, which the next line
  // turns into an error.
  Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) return fail("not valid JSON");
  if (!root.is_object()) return fail("not a JSON object");
  auto list = root.find("profiles");
  if (list == root.end() || !list->is_array()) return fail("no \"profiles\" array");
  ProfileArr arr;
  std::unordered_set<std::string> seen;
  size_t index = 0;
  for (const Json& j : *list) {
    // Captures index by reference and runs after the increment below, so messages count from 1:
    // the first element is "profile 1".
    auto drop = [&](const std::string& why) {
      if (problems) problems->push_back("profile " + std::to_string(index) + ": " + why);
    };
    ++index;
    if (!j.is_object()) { drop("not an object"); continue; }
    auto name = j.find("clipName");
    if (name == j.end() || !name->is_string() || Vorlo::Supporter::IsStrNull(name->get<std::string>())) {
      drop("no clipName");
      continue;
    }
    Profile p;
    p.clipName = name->get<std::string>();
    // Stops at the first field of the wrong type. The whole profile is then dropped, so a
    // half-filled one never reaches the list.
    if (!Optional(j, "volume", p.volume) || !Optional(j, "repeated", p.repeated) || !Optional(j, "isMusic", p.isMusic)) {
      drop("'" + p.clipName + "' has a field of the wrong type");
      continue;
    }
    if (!(p.volume >= 0)) p.volume = 0;  // NaN too
    // Together with the line above this keeps the volume within 0 to 1: -0.5 becomes 0 and 1.7
    // becomes 1.
    p.volume = std::min(p.volume, 1.0f);
    // Names are recorded only after the other checks, so a malformed profile does not block a
    // later good one of the same name. Among good ones the first wins.
    if (!seen.insert(p.clipName).second) { drop("'" + p.clipName + "' is defined twice"); continue; }
    arr.profiles.push_back(std::move(p));
  }
  return arr;
}

bool SoundProfiles::IsDefinitionExisted(std::string_view name) { return Find(name) != nullptr; }

std::shared_ptr<const engine::AudioClip> SoundProfiles::GetAudioClip(std::string_view name) {
  const Sound* s = Find(name);
  return s ? s->clip : nullptr;
}

// An unknown name gives 0, not the default of 1 that a profile without a volume gets.
float SoundProfiles::GetVolume(std::string_view name) {
  const Sound* s = Find(name);
  return s ? s->volume : 0;
}

bool SoundProfiles::IsRepeated(std::string_view name) {
  const Sound* s = Find(name);
  return s && s->repeated;
}

AudioType SoundProfiles::GetAudioType(std::string_view name) {
  const Sound* s = Find(name);
  return s ? s->type : AudioType::SOUND;
}

std::vector<std::string> SoundProfiles::Names() {
  std::vector<std::string> names;
  for (const auto& p : Ready().profileArr.profiles) names.push_back(p.clipName);
  return names;
}

}  // namespace Wreckfall::Audio
