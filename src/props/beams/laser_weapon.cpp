/*
 * Couples the base weapon's aiming to a continuous beam, with a damage score and hit clock of its
 * own class. The base Update runs before the beam step, so the beam works with the range flag and
 * aim it leaves behind.
 */
#include "props/beams/laser_weapon.h"

#include <limits>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "props/beams/beam_clock.h"

namespace Wreckfall::Environment::Obstacles {

float LaserWeapon::lastTimeHitPlayer() { return BeamClock::LaserWeapon(); }

void LaserWeapon::Serialize(engine::Archive& a) {
  WeaponAutoAtk::Serialize(a);
  a.Field("shootAudioType", shootAudioType);
}

void LaserWeapon::InitComponent() {
  WeaponAutoAtk::InitComponent();
  beam_.Find(transform());
}

void LaserWeapon::InitInformation() {
  WeaponAutoAtk::InitInformation();
  bulletCount = kUnlimited;
  // Damage comes from the beam and Shoot is empty, so the shot timer simply starts at the largest
  // float.
  timeToNextShoot = std::numeric_limits<float>::max();
}

void LaserWeapon::InitAudio() {
  // The type is read only here, so a later change to the field does not swap the clip.
  shootAudioSource = AddSource(SharedClip(shootAudioType == 0 ? "VexoAudio/LaserGun1" : "VexoAudio/LaserGun2"));
}

void LaserWeapon::Update() {
  WeaponAutoAtk::Update();
  // A stopped run leaves the beam as it was.
  if (!isActive()) return;
  beam_.Step({frame, inAttackArea, bulletSpawn, direction ? direction->right() : transform().right(), attackRadius,
              hitLayer, shootAudioSource},
             {dameScore, BeamClock::LaserWeapon()});
}

WF_REGISTER_COMPONENT(LaserWeapon);

}  // namespace Wreckfall::Environment::Obstacles
