#include "audio/sound_names.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace Wreckfall::Audio {
namespace {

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
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { C() = Clocks{}; }), true);
[[maybe_unused]] const bool kRunMemory = (engine::ProcessState::RegisterRunMemory("sound.lastFall", &C().lastFall),
                                          engine::ProcessState::RegisterRunMemory("sound.lastOuch", &C().lastOuch),
                                          engine::ProcessState::RegisterRunMemory("sound.lastBoneBreaking",
                                                                                  &C().lastBoneBreaking),
                                          true);

// prefix + a whole number drawn uniformly from [first, last].
std::string Variant(const char* prefix, int first, int last) {
  return prefix + std::to_string(engine::Random::Range(first, last + 1));
}

// True, setting the clock, when more than `interval` has passed since it was last set.
bool Allowed(float& clock, float interval) {
  float now = engine::Time::time();
  if (now - clock <= interval) return false;
  clock = now;
  return true;
}

}  // namespace

std::string SoundNames::click() { return "Click"; }
std::string SoundNames::arrow_hit() { return Variant("arrow_hit_", 1, 2); }
std::string SoundNames::arrow_fire() { return Variant("arrow_fire_", 1, 1); }
std::string SoundNames::saw_rotating() { return "saw_rotating"; }
std::string SoundNames::explosion() { return Variant("explosion_", 1, 2); }
std::string SoundNames::vehicle_part_break() { return Variant("vehicle_part_break_", 1, 4); }
std::string SoundNames::fall() { return Allowed(C().lastFall, kFallInterval) ? Variant("fall_", 4, 5) : ""; }
std::string SoundNames::ouch() { return Allowed(C().lastOuch, kOuchInterval) ? Variant("ouch_", 1, 2) : ""; }
std::string SoundNames::timebomb() { return "timebomb_1"; }
std::string SoundNames::long_explosion() { return "long_explosion_1"; }
std::string SoundNames::background() { return "background"; }
std::string SoundNames::helicopter() { return "helicopter"; }
std::string SoundNames::bone_breaking() {
  return Allowed(C().lastBoneBreaking, kBoneBreakingInterval) ? "bone_breaking2" : "";
}
std::string SoundNames::buyInsurance() { return "buyinsurance"; }
std::string SoundNames::complete() { return "complete"; }

}  // namespace Wreckfall::Audio
