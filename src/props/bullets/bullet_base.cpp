/*
 * Runs a pooled projectile from activation to its return to the pool. OnEnable restarts the clock
 * and the hit latch; after that either Update finds the life time over or OnTriggerEnter2D passes
 * the first contact to OnBulletHit. In this class both ways end in the virtual DisableBullet,
 * where a derived class can add to the return.
 */
#include "props/bullets/bullet_base.h"

#include "character/body_part.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/trail_renderer.h"
#include "environment/blood_generator.h"
#include "framework/utilities/transform_utility.h"

namespace Wreckfall::Environment::Obstacles {

using Character::BodyModule::BodyPart;

void BulletBase::Awake() {
  InitComponent();
  InitInformation();
}

void BulletBase::OnEnable() {
  enableTime = engine::Time::time();
  onHit = false;
}

void BulletBase::OnDisable() {
  if (engine::TrailRenderer* t = trail.get()) t->Clear();
}

void BulletBase::Update() { ElapseTime(); }

void BulletBase::ElapseTime() {
  // With a life time of 1, a projectile enabled at 10 s goes back on the first update later than
  // 11 s.
  if (engine::Time::time() > enableTime + lifeTime) DisableBullet();
}

void BulletBase::InitComponent() {
  if (engine::Transform* t = Vorlo::TransformUtility::FindFirstChildWithName(&transform(), "trail", true))
    trail = t->gameObject()->GetComponent<engine::TrailRenderer>();
}

bool BulletBase::ReachImpactCondition(engine::Collider2D* collider) {
  return collider && collider->gameObject()->GetComponent<BodyPart>() != nullptr;
}

engine::Vec2 BulletBase::ClosestPointOfBounds(const engine::Collider2D& collider) const {
  engine::Bounds b = collider.bounds();
  engine::Vec2 p = transform().position().xy(), lo = b.min(), hi = b.max();
  // Each axis is clamped on its own: for a box from (0, 0) to (2, 2), a projectile at (3, 1) gives
  // (2, 1), and one inside gives its own position.
  return {engine::Mathf::Clamp(p.x, lo.x, hi.x), engine::Mathf::Clamp(p.y, lo.y, hi.y)};
}

void BulletBase::OnBulletHit(engine::Collider2D* collider) {
  engine::Vec2 at = collider->transform().position().xy();
  engine::Vec2 d = (at - transform().position().xy()).Normalized();
  if (BodyPart* part = collider->gameObject()->GetComponent<BodyPart>()) {
    part->AddForce(d * forceToCharacter, engine::ForceMode2D::Impulse);
    part->AddDameFromProps(dameScore);
    part->LostABodyPartByBullet(ClosestPointOfBounds(*collider));
    if (auto* blood = BloodGenerator::instance()) blood->GenerateBloodAt(engine::Vec3(at, 0));
  } else {
    CreateHitEffect();
  }
  DisableBullet();
}

void BulletBase::SpawnHitEffect(PoolManager::PrefabName kind) {
  PoolManager* pools = PoolManager::instance();
  if (!pools) return;
  engine::GameObject* effect = PoolManager::Spawn(pools->GetPrefabs(kind));
  if (!effect) return;
  engine::Vec3 p = transform().position();
  // Placed before it is activated, so the effect does not wake where its last use left it.
  effect->transform().SetPosition(engine::Vec3(p.x, p.y, 0));
  effect->SetActive(true);
}

void BulletBase::DisableBullet() { PoolManager::Despawn(gameObject(), false); }

void BulletBase::OnTriggerEnter2D(engine::Collider2D* other) {
  if (onHit || !other) return;
  // Latched before the call so that a second collider met in the same flight is ignored;
  // OnBulletHit may still clear it, as Arrow does.
  onHit = true;
  OnBulletHit(other);
}

WF_REGISTER_COMPONENT(BulletBase);

}  // namespace Wreckfall::Environment::Obstacles
