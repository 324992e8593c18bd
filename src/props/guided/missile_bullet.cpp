/*
 * Steers a launched missile at the ragdoll and turns a trigger contact into an area blast. After
 * Launch, FixedUpdate flies it and Update checks its age; contact and age both end in Explode.
 * Only the contact path pushes and damages limbs, so a missile that runs out of time just shows
 * its effect, plays its sound and shakes the camera.
 */
#include "props/guided/missile_bullet.h"

#include "character/body_part.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "props/guided/guided_target.h"

namespace Wreckfall::Environment::Obstacles {

void MissileBullet::Awake() {
  engine::GameObject* g = gameObject();
  rb2 = g->GetComponent<engine::Rigidbody2D>();
  trailEffect = g->FindChild("trailEffect");
  explodePos = g->FindChild("explodePos");
  if (engine::GameObject* t = trailEffect.get()) t->SetActive(false);
  // The blast must stay on screen after the missile is gone.
  if (engine::GameObject* ef = g->FindChild("explodeEF")) {
    explodeEF = ef;
    ef->transform().SetParent(transform().parent(), true);
    ef->SetActive(false);
  }
}

// Update, FixedUpdate and the trigger return early until isActive is set here, and lifeTime counts
// from this moment.
void MissileBullet::Launch() {
  isActive = true;
  activeTime = engine::Time::time();
  if (engine::Rigidbody2D* rb = rb2.get()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  if (engine::GameObject* t = trailEffect.get()) t->SetActive(true);
}

void MissileBullet::Update() {
  if (!isAlive || !isActive) return;
  if (engine::Time::time() > activeTime + lifeTime) Explode();
}

// The velocity is set anew each step instead of built up by forces, so the missile always flies
// along its current heading. With a 0.02 s step, 900 × 0.02 gives 18 units per second.
void MissileBullet::FixedUpdate() {
  if (!isAlive || !isActive) return;
  engine::Rigidbody2D* rb = rb2.get();
  if (!rb) return;
  const float dt = engine::Time::fixedDeltaTime();
  engine::Vec2 target;
  // While there is no body to aim at, the missile keeps its heading and flies straight on.
  if (Guided::AimPoint(target)) {
    const float now = rb->rotation();
    const float wanted = Guided::NoseFirstAngle(target - rb->position(), now);
    // A 0.02 s step covers 0.2 of the remaining angle: from 0 toward a steady 90 the heading goes
    // to 18, then 32.4.
    rb->SetRotation(Guided::TurnAngle(now, wanted, kTurnRate * dt));
  }
  // Tied to the step, so slow motion slows the missile too.
  rb->SetVelocity(-transform().right() * moveSpeed * dt);
}

void MissileBullet::OnTriggerEnter2D(engine::Collider2D*) {
  if (!isAlive || !isActive) return;
  const engine::Vec2 at = transform().position().xy();
  // The touched collider only sets off the blast; this circle decides who is hit. The default
  // mask, 1 << 6, selects layer 6 alone, and PartOf then drops whatever is not a limb.
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at, explodeRadius, addForceLayer)) {
    if (Character::BodyModule::BodyPart* part = Guided::PartOf(c)) {
      Guided::PushPart(*part, at, forceToCharacter);
      part->AddDameFromProps(dameScore);
    }
  }
  Explode();
}

void MissileBullet::Explode() {
  isAlive = false;
  engine::GameObject* pos = explodePos.get();
  // The effect appears at the explodePos child if there is one, otherwise at the missile's own
  // position.
  Guided::ShowEffectAt(explodeEF.get(), pos ? pos->transform().position().xy() : transform().position().xy());
  Guided::PlayBlastFeedback(transform().parent() ? transform().parent()->gameObject() : nullptr);
  gameObject()->SetActive(false);
}

void MissileBullet::Serialize(engine::Archive& a) {
  a.Field("explodeRadius", explodeRadius);
  a.Field("moveSpeed", moveSpeed);
  a.Field("addForceLayer", addForceLayer);
  a.Field("lifeTime", lifeTime);
}

WF_REGISTER_COMPONENT(MissileBullet);

}  // namespace Wreckfall::Environment::Obstacles
