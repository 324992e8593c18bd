/*
 * Holds a blade still as a kinematic body and releases it to the physics when a body part touches
 * the trigger. Awake must find the body before Start freezes it.
 */
#include "props/traps/guillotine.h"

#include "character/body_part.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace Wreckfall::Environment::Obstacles {

void Guillotine::Awake() { rigidbody2D = gameObject()->GetComponent<engine::Rigidbody2D>(); }

void Guillotine::Start() {
  if (engine::Rigidbody2D* rb = rigidbody2D.get()) rb->SetIsKinematic(true);
}

void Guillotine::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()->GetComponent<Character::BodyModule::BodyPart>()) return;
  if (engine::Rigidbody2D* rb = rigidbody2D.get()) rb->SetIsKinematic(false);
  // Removing this component and the box collider makes the release happen once.
  engine::Destroy(this);
  if (auto* trigger = gameObject()->GetComponent<engine::BoxCollider2D>()) engine::Destroy(trigger);
}

WF_REGISTER_COMPONENT(Guillotine);

}  // namespace Wreckfall::Environment::Obstacles
