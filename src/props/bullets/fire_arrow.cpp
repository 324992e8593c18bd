/*
 * Adds a flame to the arrow through the hooks Arrow calls once it has lodged or bounced.
 */
#include "props/bullets/fire_arrow.h"

#include "character/body_part.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "framework/utilities/transform_utility.h"

namespace Wreckfall::Environment::Obstacles {

void FireArrow::InitComponent() {
  Arrow::InitComponent();
  if (engine::Transform* t = Vorlo::TransformUtility::FindFirstChildWithName(&transform(), "fireTrail", true))
    fireTrail = t->gameObject();
}

void FireArrow::OnEnable() {
  Arrow::OnEnable();
  // Needed on each activation, since the arrow may have gone back to the pool with its flame off.
  if (fireTrail) fireTrail->SetActive(true);
}

void FireArrow::OnStuckIn(Character::BodyModule::BodyPart& part, engine::Collider2D&) {
  part.Burned(3);
  if (fireTrail) fireTrail->SetActive(false);
}

void FireArrow::OnGlancedOff() {
  // A draw of 0 to 3 puts the flame out; anything higher lets it burn on.
  if (fireTrail && engine::Random::Range(0, 5) <= 3) fireTrail->SetActive(false);
}

WF_REGISTER_COMPONENT(FireArrow);

}  // namespace Wreckfall::Environment::Obstacles
