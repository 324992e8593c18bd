/*
 * Sets the automatic weapon up as a sprayer with unlimited shots, a single shot sound and its own
 * pooled bullet.
 */
#include "props/guns/acid_weapon.h"

#include "engine/core/game_object.h"

namespace Wreckfall::Environment::Obstacles {

void AcidWeapon::InitInformation() {
  // Runs first, so that the base cannot overwrite the values set below.
  WeaponAutoAtk::InitInformation();
  bulletCount = kUnlimited;
  timeToNextShoot = 1;
}

void AcidWeapon::InitAudio() { shootAudioSource = AddSource(SharedClip("VexoAudio/LaserGun1")); }

engine::GameObject* AcidWeapon::GetBulletFromPool() { return SpawnFromPool(PoolManager::PrefabName::AcidWeaponBullet); }

WF_REGISTER_COMPONENT(AcidWeapon);

}  // namespace Wreckfall::Environment::Obstacles
