/*
 * Serves five on/off settings from a cache in front of the settings store. A read goes to the
 * store only while the cached value is still -1; Set writes store and cache together and raises
 * the generation that views compare with their own. A process reset empties the cache but carries
 * the generation on.
 */
#include "ui/accessibility_switches.h"

#include <algorithm>
#include <array>

#include "engine/core/engine.h"
#include "framework/settings/game_setting_manager.h"

namespace Wreckfall::UI {
namespace {

// The order must match the values of AccessSwitch: NameOf indexes this table by the enum, and
// FromName casts a position back to it.
constexpr std::array<std::string_view, AccessibilitySwitches::kCount> kNames = {
    "noGore", "noShake", "reducedFlashing", "colourSafe", "largerText"};

struct SwitchCache {
  std::array<int, AccessibilitySwitches::kCount> value{-1, -1, -1, -1, -1};  // -1: not read from the store yet
  uint32_t generation = 1;
};

SwitchCache& Cache() {
  static SwitchCache c;
  static const bool registered = (engine::ProcessState::RegisterReset([] {
                                    // Saved before the cache is replaced: a view that drew at
                                    // generation 7 then sees 8, whereas a fresh cache would start
                                    // again at 1.
                                    uint32_t g = c.generation;
                                    c = SwitchCache{};
                                    c.generation = g + 1;  // views made before the reset redraw
                                  }),
                                  true);
  (void)registered;
  return c;
}

// An out-of-range value lands on the nearest switch, for example 9 on 4, which keeps the array
// accesses in bounds.
int Index(AccessSwitch s) { return std::clamp(static_cast<int>(s), 0, AccessibilitySwitches::kCount - 1); }

void Declare(std::string_view name) {
  // The settings store forgets declarations on a process reset; declare again whenever it is missing.
  if (!Vorlo::GameSettingManager::DoesSettingKeyExist(name)) Vorlo::GameSettingManager::DeclareSettingKey(name, false);
}

}  // namespace

std::string_view AccessibilitySwitches::NameOf(AccessSwitch s) { return kNames[Index(s)]; }

std::optional<AccessSwitch> AccessibilitySwitches::FromName(std::string_view name) {
  for (int i = 0; i < kCount; ++i)
    if (kNames[i] == name) return static_cast<AccessSwitch>(i);
  return std::nullopt;
}

bool AccessibilitySwitches::IsOn(AccessSwitch s) {
  SwitchCache& c = Cache();
  // A reference into the cache, so the value fetched below is kept for later calls.
  int& v = c.value[Index(s)];
  if (v < 0) {
    std::string_view name = NameOf(s);
    Declare(name);
    v = Vorlo::GameSettingManager::GetSettingKeyInBool(name, false) ? 1 : 0;
  }
  return v == 1;
}

void AccessibilitySwitches::Set(AccessSwitch s, bool on) {
  std::string_view name = NameOf(s);
  Declare(name);
  Vorlo::GameSettingManager::SetSettingValueInBool(name, on);
  SwitchCache& c = Cache();
  c.value[Index(s)] = on ? 1 : 0;
  // Raised even when the value stays the same, so every Set makes watching views redraw.
  ++c.generation;
}

bool AccessibilitySwitches::Toggle(AccessSwitch s) {
  bool on = !IsOn(s);
  Set(s, on);
  return on;
}

uint32_t AccessibilitySwitches::generation() { return Cache().generation; }

float AccessibilitySwitches::FlickerTime(float normal) {
  // A hold time of 0.1 is stretched to 0.35 while flashing is reduced; 0.5 is already slow enough
  // and stays.
  return reducedFlashing() ? std::max(normal, kSlowestFlicker) : normal;
}

}  // namespace Wreckfall::UI
