// The player's accessibility switches, kept in the settings store ("SettingKey" category) and read by the
// places they change. All start off. Reads are cached, so views may ask every frame; each change bumps
// generation(), which lets a view redraw at once instead of on the next scene.
//
//   noGore           no blood, no holes painted into limbs, bone breaks shown as the plain hit flash;
//                    the run itself (scores, state hash) is the very same run.
//   noShake          the camera never shakes.
//   reducedFlashing  no bright blast flashes, warning lights blink slowly.
//   colourSafe       the push meter and HUD take colours that stay apart under the common colour-vision
//                    deficiencies (docs/look.md).
//   largerText       HUD and dialog text drawn larger where it fits.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Wreckfall::UI {

enum class AccessSwitch { NoGore = 0, NoShake = 1, ReducedFlashing = 2, ColourSafe = 3, LargerText = 4 };

class AccessibilitySwitches {
 public:
  static constexpr int kCount = 5;
  // How much larger the larger text is.
  static constexpr float kTextScale = 1.3f;
  // The shortest time a flickering light holds one state while flashing is reduced (under 1.5 blinks a second).
  static constexpr float kSlowestFlicker = 0.35f;

  static bool IsOn(AccessSwitch s);
  static void Set(AccessSwitch s, bool on);
  // Flips the switch; returns its new state.
  static bool Toggle(AccessSwitch s);
  // Bumped on every change (also a change back).
  static uint32_t generation();

  // The switch's name in the store and in templates ("noGore", ...); FromName is its inverse.
  static std::string_view NameOf(AccessSwitch s);
  static std::optional<AccessSwitch> FromName(std::string_view name);

  static bool noGore() { return IsOn(AccessSwitch::NoGore); }
  static bool noShake() { return IsOn(AccessSwitch::NoShake); }
  static bool reducedFlashing() { return IsOn(AccessSwitch::ReducedFlashing); }
  static bool colourSafe() { return IsOn(AccessSwitch::ColourSafe); }
  static bool largerText() { return IsOn(AccessSwitch::LargerText); }
  // A flicker's hold time as it should run now.
  static float FlickerTime(float normal);
};

}  // namespace Wreckfall::UI
