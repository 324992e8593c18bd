/*
 * Swaps a widget between its normal and its colour-safe look. Start captures the graphic with its
 * colour and sprite; OnEnable and LateUpdate then go through Apply, which touches the widget only
 * when the switch differs from the look last applied. LateUpdate compares a generation counter, so
 * a frame without a change does no more than that.
 */
#include "ui/colour_safe_look.h"

#include "engine/core/archive.h"
#include "engine/core/component_contract.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprites.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/accessibility_switches.h"

namespace Wreckfall::UI {

void ColourSafeLook::Start() {
  auto* image = gameObject()->GetComponent<engine::Image>();
  graphic_ = image ? static_cast<engine::Graphic*>(image) : gameObject()->GetComponent<engine::Text>();
  if (!graphic_) return;
  normalColor_ = graphic_->color;
  if (image) normalSprite_ = image->sprite();
  if (image && !safeSprite.empty()) loadedSprite_ = engine::Sprites::Load(safeSprite);
  Apply();
}

// A widget shown again after the switch changed takes the new look before it is drawn.
void ColourSafeLook::OnEnable() {
  if (graphic_) Apply();
}

void ColourSafeLook::LateUpdate() {
  if (shown_ != AccessibilitySwitches::generation()) Apply();
}

void ColourSafeLook::Apply() {
  shown_ = AccessibilitySwitches::generation();
  if (!graphic_) return;
  const bool safe = AccessibilitySwitches::colourSafe();
  // Also protects normalSprite_: applying the safe look twice would store the safe sprite as the
  // normal one.
  if (safe == safeShown_) return;
  safeShown_ = safe;
  if (safeColor.a >= 0) {
    // Keep whatever alpha the screen gave the widget meanwhile (fades).
    engine::Color c = safe ? safeColor : normalColor_;
    c.a = graphic_->color.a;
    graphic_->color = c;
  }
  if (auto* image = dynamic_cast<engine::Image*>(graphic_); image && loadedSprite_) {
    if (safe) {
      // Taken anew at each change to safe, since the sprite may have been replaced after Start.
      normalSprite_ = image->sprite();
      image->SetSprite(loadedSprite_);
    } else {
      image->SetSprite(normalSprite_);
    }
  }
}

void ColourSafeLook::Serialize(engine::Archive& a) {
  a.Field("sprite", safeSprite);
  a.Field("color", safeColor);
}

WF_REGISTER_COMPONENT(ColourSafeLook);
WF_COMPONENT_RESOURCE(ColourSafeLook, sprite, Sprite);

}  // namespace Wreckfall::UI
