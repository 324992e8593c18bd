/*
 * Hands out sound names as references to strings that live as long as the process, so callers copy
 * nothing. Names with variants go through a cached table and a random draw, while the body's cries
 * first have to pass a clock shared by the whole game. The clocks are registered both for the
 * process reset and as run memory.
 */
#include "audio/sound_names.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace Wreckfall::Audio {
namespace {

// Far enough back that the first cry passes: at time 0 the gap is 100000 s, well over any interval
// here.
constexpr float kLongAgo = -100000;

struct Clocks {
  float lastFall = kLongAgo;
  float lastOuch = kLongAgo;
  float lastBoneBreaking = kLongAgo;
};
Clocks& C() {
  static Clocks c;
  return c;
}
// The reset assigns into the same object rather than replacing it, so the addresses registered
// below stay valid.
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { C() = Clocks{}; }), true);
[[maybe_unused]] const bool kRunMemory = (engine::ProcessState::RegisterRunMemory("sound.lastFall", &C().lastFall),
                                          engine::ProcessState::RegisterRunMemory("sound.lastOuch", &C().lastOuch),
                                          engine::ProcessState::RegisterRunMemory("sound.lastBoneBreaking",
                                                                                  &C().lastBoneBreaking),
                                          true);

// prefix + a whole number drawn uniformly from [first, last]. A prefix's names are all built the first time
// it is asked for and kept, so naming a sound in play allocates nothing.
const std::string& Variant(const char* prefix, int first, int last) {
  // Keyed by the pointer, not the text, so pass string literals. The range counts only on the
  // first call for a prefix, so a prefix must keep the same range.
  static std::map<const char*, std::vector<std::string>> names;
  auto [it, added] = names.try_emplace(prefix);
  if (added)
    for (int i = first; i <= last; ++i) it->second.push_back(prefix + std::to_string(i));
  // The draw is shifted down to an index: for fall_ with 4 to 5, a draw of 5 gives index 1,
  // "fall_5". A one-name range still makes a draw.
  return it->second[static_cast<size_t>(engine::Random::Range(first, last + 1) - first)];
}

const std::string kNone;

// True, setting the clock, when more than `interval` has passed since it was last set.
bool Allowed(float& clock, float interval) {
  float now = engine::Time::time();
  // A gap exactly equal to the interval is still refused, and a refusal leaves the clock alone, so
  // repeated requests cannot push the next cry further away.
  if (now - clock <= interval) return false;
  clock = now;
  return true;
}

}  // namespace

const std::string& SoundNames::click() {
  static const std::string name = "Click";
  return name;
}
const std::string& SoundNames::arrow_hit() { return Variant("arrow_hit_", 1, 2); }
const std::string& SoundNames::arrow_fire() { return Variant("arrow_fire_", 1, 1); }
const std::string& SoundNames::saw_rotating() {
  static const std::string name = "saw_rotating";
  return name;
}
const std::string& SoundNames::explosion() { return Variant("explosion_", 1, 2); }
const std::string& SoundNames::vehicle_part_break() { return Variant("vehicle_part_break_", 1, 4); }
// The clock is asked first, so a throttled cry takes no number from the random stream.
const std::string& SoundNames::fall() { return Allowed(C().lastFall, kFallInterval) ? Variant("fall_", 4, 5) : kNone; }
const std::string& SoundNames::ouch() { return Allowed(C().lastOuch, kOuchInterval) ? Variant("ouch_", 1, 2) : kNone; }
const std::string& SoundNames::timebomb() {
  static const std::string name = "timebomb_1";
  return name;
}
const std::string& SoundNames::long_explosion() {
  static const std::string name = "long_explosion_1";
  return name;
}
const std::string& SoundNames::background() {
  static const std::string name = "background";
  return name;
}
const std::string& SoundNames::helicopter() {
  static const std::string name = "helicopter";
  return name;
}
const std::string& SoundNames::bone_breaking() {
  static const std::string name = "bone_breaking2";
  return Allowed(C().lastBoneBreaking, kBoneBreakingInterval) ? name : kNone;
}
const std::string& SoundNames::buyInsurance() {
  static const std::string name = "buyinsurance";
  return name;
}
const std::string& SoundNames::complete() {
  static const std::string name = "complete";
  return name;
}

}  // namespace Wreckfall::Audio
