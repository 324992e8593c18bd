/*
 * Two separate components that react to collisions. VehiclePart sums up impact speeds until a
 * joint breaks, then changes layer and signals the break; VehiceCollision plays a particle effect
 * when its own body is fast enough and enough time has passed since the last one.
 */
#include "run/vehicle_part.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "run/game_config.h"
#include "audio/audio_manager.h"
#include "audio/sound_names.h"

namespace Wreckfall::Character {

void VehiclePart::OnCollisionEnter2D(const engine::Collision2D& collision) {
  Audio::AudioManager::PlaySource(Audio::SoundNames::fall(), gameObject(), false);
  lastTimeCollision = engine::Time::time();
  // A broken piece still plays its sound and records the time, but takes no more damage.
  if (isBreaked) return;
  cumulativeDamage += collision.relativeVelocity.Length();
}

void VehiclePart::OnJointBreak2D(engine::Joint2D*) {
  gameObject()->SetLayer(LayerManager::Layer_Default);
  isBreaked = true;
  // A piece held by several joints comes here for each one that breaks; only the first plays the
  // sound and signals.
  if (called) return;
  Audio::AudioManager::PlaySource(Audio::SoundNames::vehicle_part_break(), gameObject(), false);
  // Set before the signal, so a listener that breaks another joint of this piece cannot cause a
  // second announcement.
  called = true;
  onJointBreak();
}

void VehiceCollision::Serialize(engine::Archive& a) { a.Field("minForceToSpark", minForceToSpark); }

void VehiceCollision::Start() { Setup(); }

void VehiceCollision::Setup() {
  if (setUp_) return;
  setUp_ = true;
  rb2 = gameObject()->GetComponent<engine::Rigidbody2D>();
  if (transform().childCount() > 0)
    collisionEffect = transform().GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
}

void VehiceCollision::OnCollisionEnter2D(const engine::Collision2D& collision) {
  Setup();
  if (!rb2) return;
  float now = engine::Time::time();
  // After an effect at 2.0 s the next needs a time above 2.5 s. As lastTimeCollision starts at 0,
  // nothing shows in the first half second of game time either.
  if (rb2->velocity().Length() < minForceToSpark || now <= lastTimeCollision + kSpacing) return;
  lastTimeCollision = now;
  if (!collisionEffect) return;
  ++sparks;
  // A collision reported without contact points shows its effect at the object's own position.
  engine::Vec2 p = collision.contactCount > 0 ? collision.contacts[0].point : transform().position().xy();
  collisionEffect->transform().SetPosition(engine::Vec3(p, 0));
  collisionEffect->Play();
}

WF_REGISTER_COMPONENT(VehiclePart);
WF_REGISTER_COMPONENT(VehiceCollision);

}  // namespace Wreckfall::Character
