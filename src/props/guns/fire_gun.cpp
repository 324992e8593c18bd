/*
 * Uses the base loop only for aiming and range checks, and drives a continuous flame from the
 * result. The flame's particles and sound start once on entering range, and the particles stop on
 * leaving it.
 */
#include "props/guns/fire_gun.h"

#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "framework/audio_settings/audio_setting.h"

namespace Wreckfall::Environment::Obstacles {

bool FireGun::damageOn() const { return dameCollider && dameCollider->activeSelf(); }

void FireGun::InitComponent() {
  WeaponAutoAtk::InitComponent();
  if (engine::Transform* t = FindChild("fireEffect1")) fireEffect1 = t->gameObject()->GetComponent<engine::ParticleSystem>();
  if (engine::Transform* t = FindChild("dameCollider")) dameCollider = t->gameObject();
}

// A positive count keeps the base Update from returning before it aims. The largest float is too
// big for a frame's delta to lower, so the shot timer never falls below zero.
void FireGun::InitInformation() {
  WeaponAutoAtk::InitInformation();
  bulletCount = kUnlimited;
  timeToNextShoot = std::numeric_limits<float>::max();
}

void FireGun::InitAudio() { shootAudioSource = AddSource(SharedClip("VexoAudio/FireGun")); }

void FireGun::Update() {
  // Must run first: it advances frame and refreshes inAttackArea, which the lines below read.
  WeaponAutoAtk::Update();
  // A stopped run freezes the flame as it is, like every other prop.
  if (!isActive()) return;
  if (inAttackArea && !fireEffectStatus) {
    fireEffectStatus = true;
    if (fireEffect1) fireEffect1->Play();
    PlayShootAudio();
  } else if (!inAttackArea && fireEffectStatus) {
    fireEffectStatus = false;
    if (fireEffect1) fireEffect1->Stop();
  }
  if (fireEffectStatus && frame % 180 == 0 && dameCollider) dameCollider->SetActive(!dameCollider->activeSelf());
}

WF_REGISTER_COMPONENT(FireGun);

}  // namespace Wreckfall::Environment::Obstacles
