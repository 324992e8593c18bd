/*
 * Builds the colour tweens for a limb's overlays and turns the gore switch into what those
 * overlays may show.
 */
#include "character/overlay_tween.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "ui/accessibility_switches.h"

namespace Wreckfall::Character::BodyModule {

// The renderer must not be null here, as its object is read for the link; the callbacks themselves
// tolerate its later destruction.
engine::Tween TweenColor(engine::SpriteRenderer* sr, engine::Color end, float duration) {
  engine::Weak<engine::SpriteRenderer> w(sr);
  return engine::Tweens::To([w]() { return w ? w->color : engine::Color::White(); },
                            [w](engine::Color c) { if (w) w->color = c; }, end, duration)
      .SetTarget(sr)
      .SetLink(sr->gameObject());
}

engine::Color BoneShowColor() {
  return UI::AccessibilitySwitches::noGore() ? engine::Color{1, 1, 1, 0} : engine::Color::White();
}

bool HolesShown() { return !UI::AccessibilitySwitches::noGore(); }

}  // namespace Wreckfall::Character::BodyModule
