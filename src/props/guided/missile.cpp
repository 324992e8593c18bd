/*
 * Moves a missile, turns it toward the ragdoll and bursts it on a limb. The stopped flag gates
 * both Update and the contact: it is true by default, the launcher clears it and a hit sets it
 * again. Start's timer sets targeted, which adds steering to the straight flight.
 */
#include "props/guided/missile.h"

#include "audio/audio_manager.h"
#include "audio/sound_names.h"
#include "character/body_part.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "framework/scheduler/l_watcher.h"
#include "framework/utilities/supporter.h"
#include "props/guided/guided_target.h"

namespace Wreckfall::Environment::Obstacles {

void Missile::Awake() {
  rigidbody2D = gameObject()->GetComponent<engine::Rigidbody2D>();
  if (engine::GameObject* ex = gameObject()->FindChild("Explosion")) ps = ex->GetComponent<engine::ParticleSystem>();
}

void Missile::Start() {
  engine::Weak<Missile> self(this);
  // The timer may outlast the missile, so it holds a weak reference and does nothing once the
  // missile is gone.
  Vorlo::LWatcher::Schedule([self] { if (self) self->targeted = true; }, kHomingDelay);
  Audio::AudioManager::PlaySource(Audio::SoundNames::timebomb(), gameObject(), true);
}

void Missile::Update() {
  if (stopped) return;
  engine::Rigidbody2D* rb = rigidbody2D.get();
  if (!rb) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform& t = transform();
  // At speed 50, a 0.02 s frame asks for a move of 1 unit along the up vector.
  rb->MovePosition(t.position().xy() + t.up() * missileSpeed * dt);
  engine::Vec2 target;
  if (targeted && Guided::AimPoint(target)) {
    const float now = t.rotation();
    const float wanted = Vorlo::Supporter::ZRotate(target - t.position().xy(), now);
    // Each frame covers a fraction of the angle still left: at 0.02 s that is 0.2, so a missile 90
    // degrees off turns by 18 and has 72 to go. The turn eases off as the heading gets closer.
    t.SetRotation(Guided::TurnAngle(now, wanted, kTurnRate * dt));
  }
}

void Missile::OnTriggerEnter2D(engine::Collider2D* other) {
  if (stopped) return;
  Character::BodyModule::BodyPart* part = Guided::PartOf(other);
  if (!part) return;
  // Set before anything else, so a second limb touched during the burst gets no push and Update no
  // longer moves the missile.
  stopped = true;
  if (engine::Rigidbody2D* rb = rigidbody2D.get()) {
    // Holds the missile in place while the burst plays around it.
    rb->SetIsKinematic(true);
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
  }
  part->AddForce(transform().up() * kImpulse, engine::ForceMode2D::Impulse);
  if (engine::ParticleSystem* p = ps.get()) p->Play();
  Audio::AudioManager::PlaySource(Audio::SoundNames::long_explosion(), gameObject(), true);
  if (engine::GameObject* sprite = gameObject()->FindChild("Sprite"))
    engine::Tweens::Scale(sprite->transform(), 0.0f, kShrinkTime).SetLink(sprite);
  engine::Weak<engine::GameObject> self(gameObject());
  // The 0.6 s wait leaves the 0.3 s shrink time to finish before the object goes.
  Vorlo::LWatcher::Schedule([self] { if (self) engine::Destroy(self.get()); }, kDestroyDelay);
}

void Missile::Serialize(engine::Archive& a) {
  a.Field("missileSpeed", missileSpeed);
  a.Field("stopped", stopped);
}

WF_REGISTER_COMPONENT(Missile);

}  // namespace Wreckfall::Environment::Obstacles
