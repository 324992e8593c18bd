/*
 * Flies a pooled ball on a single impulse, with no steering afterwards. OnEnable resets the state
 * of each flight, so a reused ball starts afresh, and FlyToTarget must come after it. The flight
 * ends at the first trigger contact or when the timer in Update runs out, and both ways return the
 * ball to the pool.
 */
#include "props/guided/catapult_bullet.h"

#include "character/body_part.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "props/guided/guided_target.h"
#include "props/pool_manager.h"

namespace Wreckfall::Environment::Obstacles {

void CatapultBullet::Awake() { rb2 = gameObject()->GetComponent<engine::Rigidbody2D>(); }

void CatapultBullet::OnEnable() {
  lifeTime = kLifeTime;
  onHit = false;
  if (engine::Rigidbody2D* rb = rb2.get()) {
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(static_cast<float>(engine::Random::Range(200, 300)));
  }
}

void CatapultBullet::FlyToTarget() {
  engine::Rigidbody2D* rb = rb2.get();
  engine::Vec2 target;
  if (!rb || !Guided::AimPoint(target)) return;
  const engine::Vec2 r = target - transform().position().xy();
  // The product equals the offset times forceMagnitude: at 2.5, a target 10 away gets an impulse
  // of 25 and one 4 away gets 10.
  rb->AddForce(r.Normalized() * (r.Length() * forceMagnitude), engine::ForceMode2D::Impulse);
}

void CatapultBullet::Update() {
  lifeTime -= engine::Time::deltaTime();
  if (lifeTime < 0) PoolManager::Despawn(gameObject(), false);
}

void CatapultBullet::OnTriggerEnter2D(engine::Collider2D* other) {
  // One flight scores and shows its effect once, even if several colliders are touched together;
  // OnEnable clears the flag.
  if (onHit) return;
  onHit = true;
  if (engine::Rigidbody2D* rb = rb2.get()) {
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
  }
  const engine::Vec2 at = transform().position().xy();
  engine::Vec2 effectAt = at;
  // Anything else that is touched still ends the flight, with the effect at the ball's centre. For
  // a limb the effect sits midway: ball at x 4 and part at x 5 give 4.5.
  if (Character::BodyModule::BodyPart* part = Guided::PartOf(other)) {
    Guided::PushPart(*part, at, forceToCharacter);
    part->AddDameFromProps(dameScore);
    effectAt = (at + part->transform().position().xy()) * 0.5f;
  }
  if (PoolManager* pools = PoolManager::instance()) {
    if (engine::GameObject* hit = PoolManager::Spawn(pools->GetPrefabs(PoolManager::PrefabName::CatapultHit))) {
      hit->transform().SetPosition(engine::Vec3{effectAt.x, effectAt.y, 0});
      hit->SetActive(true);
    }
  }
  PoolManager::Despawn(gameObject(), false);
}

void CatapultBullet::Serialize(engine::Archive& a) { a.Field("forceMagnitude", forceMagnitude); }

WF_REGISTER_COMPONENT(CatapultBullet);

}  // namespace Wreckfall::Environment::Obstacles
