/*
 * Adds a freeze and a tint to the arrow's limb hit; the push, damage and sticking are already done
 * when OnStuckIn runs.
 */
#include "props/bullets/ice_arrow.h"

#include "character/body_part.h"
#include "character/parts_in_a_body_manager.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "environment/blood_generator.h"
#include "framework/utilities/transform_utility.h"

namespace Wreckfall::Environment::Obstacles {

void IceArrow::Serialize(engine::Archive& a) {
  // Without the base call, reflLayer would not be serialized for this arrow.
  Arrow::Serialize(a);
  a.Field("hitColor", hitColor);
}

void IceArrow::InitComponent() {
  Arrow::InitComponent();
  hitPlayerPos = Vorlo::TransformUtility::FindFirstChildWithName(&transform(), "hitPlayerPos", true);
}

void IceArrow::OnStuckIn(Character::BodyModule::BodyPart& part, engine::Collider2D& collider) {
  if (part.myParentManager) part.myParentManager->FreezeCharacterJoints(3);
  // With no hitPlayerPos child, the arrow's own position stands in for the tip.
  const engine::Vec2 tip = (hitPlayerPos ? hitPlayerPos : &transform())->position().xy();
  part.ChangerNormalSpriteColor(collider.ClosestPoint(tip), hitColor, 4, 1);
  // Comes on top of the blood Arrow::OnBulletHit makes right after this hook.
  if (auto* blood = BloodGenerator::instance()) blood->GenerateBloodAt(engine::Vec3(tip, 0));
}

WF_REGISTER_COMPONENT(IceArrow);

}  // namespace Wreckfall::Environment::Obstacles
