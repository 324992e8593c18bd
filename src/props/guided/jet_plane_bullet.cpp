/*
 * Flies the jet from launch to blast. Launch sets isActive and stamps the time; from then on
 * FixedUpdate pushes the jet while Update watches its age. A trigger contact or old age ends in
 * Explode, which clears isAlive so that none of these callbacks acts again.
 */
#include "props/guided/jet_plane_bullet.h"

#include "character/body_part.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "props/guided/guided_target.h"

namespace Wreckfall::Environment::Obstacles {

void JetPlaneBullet::Awake() {
  engine::GameObject* g = gameObject();
  rb2 = g->GetComponent<engine::Rigidbody2D>();
  trailEffect = g->FindChild("trailEffect");
  if (engine::GameObject* t = trailEffect.get()) t->SetActive(false);
  if (engine::GameObject* ef = g->FindChild("explodeEF")) {
    explodeEF = ef;
    // The effect moves up to the jet's parent, because Explode deactivates the jet and would hide
    // a child along with it.
    ef->transform().SetParent(transform().parent(), true);
    ef->SetActive(false);
  }
}

void JetPlaneBullet::Launch() {
  isActive = true;
  activeTime = engine::Time::time();
  if (engine::Rigidbody2D* rb = rb2.get()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  if (engine::GameObject* t = trailEffect.get()) t->SetActive(true);
}

void JetPlaneBullet::Update() {
  if (!isAlive || !isActive) return;
  // Launched at time 10 with a lifeTime of 3, the jet blows up in the first frame after 13.
  if (engine::Time::time() > activeTime + lifeTime) Explode();
}

void JetPlaneBullet::FixedUpdate() {
  if (!isAlive || !isActive) return;
  if (engine::Rigidbody2D* rb = rb2.get()) rb->AddForce(-transform().right() * moveSpeed);
}

void JetPlaneBullet::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!isAlive || !isActive) return;
  // Only a limb is pushed and damaged, but a contact with anything else still blows the jet up.
  if (Character::BodyModule::BodyPart* part = Guided::PartOf(other)) {
    Guided::PushPart(*part, transform().position().xy(), forceToCharacter);
    part->AddDameFromProps(dameScore);
  }
  Explode();
}

void JetPlaneBullet::Explode() {
  Guided::PlayBlastFeedback(transform().parent() ? transform().parent()->gameObject() : nullptr);
  isAlive = false;
  Guided::ShowEffectAt(explodeEF.get(), transform().position().xy());
  gameObject()->SetActive(false);
}

void JetPlaneBullet::Serialize(engine::Archive& a) {
  a.Field("moveSpeed", moveSpeed);
  a.Field("lifeTime", lifeTime);
}

WF_REGISTER_COMPONENT(JetPlaneBullet);

}  // namespace Wreckfall::Environment::Obstacles
