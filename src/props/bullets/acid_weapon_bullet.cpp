/*
 * Gives a limb a push, damage and a stained wound, then splashes on whatever was met. BulletBase
 * latches onHit before it calls OnBulletHit. DisableBullet relies on that flag to tell a contact
 * from an expired life time.
 */
#include "props/bullets/acid_weapon_bullet.h"

#include "character/body_part.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "framework/utilities/transform_utility.h"

namespace Wreckfall::Environment::Obstacles {

using Character::BodyModule::BodyPart;

void AcidWeaponBullet::Serialize(engine::Archive& a) { a.Field("hitColor", hitColor); }

void AcidWeaponBullet::InitComponent() {
  BulletBase::InitComponent();
  // The base looked for a trail renderer on the same child; dropping the handle leaves OnDisable
  // only the particles to clear.
  trail = engine::Weak<engine::TrailRenderer>();
  if (engine::Transform* t = Vorlo::TransformUtility::FindFirstChildWithName(&transform(), "trail", true))
    trailParticle = t->gameObject()->GetComponent<engine::ParticleSystem>();
}

void AcidWeaponBullet::InitInformation() {
  dameScore = 25;
  forceToCharacter = 500;
  lifeTime = 1;
}

void AcidWeaponBullet::OnDisable() {
  BulletBase::OnDisable();
  if (engine::ParticleSystem* p = trailParticle.get()) p->Clear();
}

void AcidWeaponBullet::OnBulletHit(engine::Collider2D* collider) {
  if (BodyPart* part = collider->gameObject()->GetComponent<BodyPart>()) {
    engine::Vec2 d = (collider->transform().position().xy() - transform().position().xy()).Normalized();
    if (part->rb2) part->rb2->AddForce(d * forceToCharacter, engine::ForceMode2D::Impulse);
    part->AddDameFromProps(dameScore);
    part->HitByAxit(ClosestPointOfBounds(*collider), hitColor);
  }
  CreateHitEffect();
  DisableBullet();
}

void AcidWeaponBullet::CreateHitEffect() { SpawnHitEffect(PoolManager::PrefabName::AcidWeaponHit); }

void AcidWeaponBullet::DisableBullet() {
  BulletBase::DisableBullet();
  // After a contact the splash has already been spawned, so this one is for a glob whose life time
  // ran out; without the test a hit would splash twice.
  if (!onHit) CreateHitEffect();
}

WF_REGISTER_COMPONENT(AcidWeaponBullet);

}  // namespace Wreckfall::Environment::Obstacles
