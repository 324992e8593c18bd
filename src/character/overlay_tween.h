// Colour tweens of a part's picture overlays (hit flash, bones, the charred look): on scaled time, targeted
// at the renderer (so they can be stopped by it) and dying with its object.
#pragma once
#include "engine/core/math.h"
#include "engine/core/tween.h"

namespace engine {
class SpriteRenderer;
}

namespace Wreckfall::Character::BodyModule {

engine::Tween TweenColor(engine::SpriteRenderer* sr, engine::Color end, float duration);
// The bones' overlay at full show: white, or clear while gore is switched off (a break then shows as the
// plain hit flash alone).
engine::Color BoneShowColor();
// False while gore is switched off: nothing may be cut into a limb's pictures.
bool HolesShown();

}  // namespace Wreckfall::Character::BodyModule
