/*
 * Loads clips by resource path through the current mixer and remembers both successes and
 * failures, so a path is decoded or warned about once until the cache is cleared. The cache also
 * empties at a process-state reset.
 */
#include "engine/audio/audio_clip.h"

#include <map>
#include <set>

#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

AudioClip::AudioClip(std::string path, float lengthSeconds, int frequency, int channels)
    : path_(std::move(path)), length_(lengthSeconds), frequency_(frequency), channels_(channels) {
  // "Audios/Click" is named "Click"; a path without a slash is its own name.
  auto slash = path_.find_last_of('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}
AudioClip::~AudioClip() = default;

namespace {
struct ClipCache {
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
  std::set<std::string, std::less<>> missing;  // warned once
};
ClipCache& Cache() {
  static ClipCache c;
  static bool registered = (ProcessState::RegisterReset([] { AudioClips::ClearCache(); }), true);
  (void)registered;
  return c;
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClips::Load(std::string_view resourcePath) {
  auto& cache = Cache();
  if (auto it = cache.clips.find(resourcePath); it != cache.clips.end()) return it->second;
  if (cache.missing.count(resourcePath)) return nullptr;
  std::string path(resourcePath);
  std::shared_ptr<AudioClip> clip;
  if (Resources::IsSafePath(path)) {
    if (auto file = Resources::Resolve(path, {".wav", ".ogg"})) clip = CurrentMixer().Decode(path, *file);
    if (!clip) Log::Warning("Audio clip not found or unreadable: " + path);
  } else {
    Log::Warning("Audio clip path refused: " + path);
  }
  if (!clip) {
    // Refused, absent and undecodable paths all land here, so a file added later is noticed only
    // after ClearCache.
    cache.missing.insert(path);
    return nullptr;
  }
  cache.clips.emplace(path, clip);
  return clip;
}

// Drops only the cache's own references; a source still holding a clip keeps it alive.
void AudioClips::ClearCache() {
  auto& cache = Cache();
  cache.clips.clear();
  cache.missing.clear();
}

}  // namespace engine
