/*
 * Sets up an endless gun on the base firing loop, with its own pooled bullet and a fixed first
 * delay. It names the same clip as the cannon, so SharedClip loads it once for both.
 */
#include "props/guns/ice_gun.h"

#include "engine/core/game_object.h"

namespace Wreckfall::Environment::Obstacles {

void IceGun::InitInformation() {
  WeaponAutoAtk::InitInformation();
  bulletCount = kUnlimited;
  timeToNextShoot = 1;
}

void IceGun::InitAudio() { shootAudioSource = AddSource(SharedClip("VexoAudio/Cannon")); }

engine::GameObject* IceGun::GetBulletFromPool() { return SpawnFromPool(PoolManager::PrefabName::IceGunBullet); }

WF_REGISTER_COMPONENT(IceGun);

}  // namespace Wreckfall::Environment::Obstacles
