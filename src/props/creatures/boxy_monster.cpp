/*
 * Update turns the distance to the rider's body into a charge: one straight push of velocity, then
 * a countdown while physics carries the box. The countdown or an obstacle hit in
 * OnCollisionEnter2D ends it, and both refill attackTimer, so the next charge starts with a full
 * delay. isAttacking decides which half of Update runs.
 */
#include "props/creatures/boxy_monster.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "props/creatures/creature_target.h"

namespace Wreckfall::Environment::Obstacles {

void BoxyMonster::Awake() {
  if (!rb) rb = gameObject()->GetComponent<engine::Rigidbody2D>();
}

void BoxyMonster::Start() {
  startPosition = transform().position().xy();
  attackTimer = attackDelay;
}

void BoxyMonster::Update() {
  if (!isActive()) return;
  std::optional<engine::Vec2> cog = TargetCentreOfGravity();
  engine::Rigidbody2D* body = rb.get();
  // With no target or no body the frame ends here, so attackTimer does not count down either.
  if (!cog || !body) return;
  const engine::Vec2 to = *cog - body->position();
  distanceToTarget = to.Length();
  if (!isAttacking) {
    if (distanceToTarget <= chargeDistance) {
      isAttacking = true;
      ++charges;
      // The heading is set once per charge, so a target that dodges sideways is not followed until
      // the next one.
      body->SetVelocity(to.Normalized() * speed);
    } else {
      body->SetVelocity({0, 0});
    }
    return;
  }
  attackTimer -= engine::Time::deltaTime();
  if (attackTimer <= 0) {
    isAttacking = false;
    attackTimer = attackDelay;
  }
}

void BoxyMonster::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.collider || !(obstacleMask & engine::Physics2D::LayerBit(collision.collider->gameObject()->layer()))) return;
  if (engine::Rigidbody2D* body = rb.get()) body->SetVelocity({0, 0});
  isAttacking = false;
  attackTimer = attackDelay;
}

void BoxyMonster::Serialize(engine::Archive& a) {
  a.Field("speed", speed);
  a.Field("chargeDistance", chargeDistance);
  a.Field("attackDelay", attackDelay);
  a.Field("obstacleMask", obstacleMask);
}

WF_REGISTER_COMPONENT(BoxyMonster);

}  // namespace Wreckfall::Environment::Obstacles
