/*
 * Looks the rigid body up once in Awake and zeroes its velocity whenever a collision begins, doing
 * nothing if the body is missing.
 */
#include "environment/effects/blood_with_ground.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"

namespace Wreckfall::Environment {

void BloodWithGround::Awake() { rb2 = gameObject()->GetComponent<engine::Rigidbody2D>(); }

void BloodWithGround::OnCollisionEnter2D(const engine::Collision2D&) {
  if (engine::Rigidbody2D* rb = rb2.get()) rb->SetVelocity({0, 0});
}

WF_REGISTER_COMPONENT(BloodWithGround);

}  // namespace Wreckfall::Environment
