/*
 * Takes its push from MachineGun, so a change there reaches the bullet too, while damage and life
 * time are set here.
 */
#include "props/bullets/machine_gun_bullet.h"

#include "engine/core/game_object.h"

#include "props/guns/machine_gun.h"

namespace Wreckfall::Environment::Obstacles {

void MachineGunBullet::InitInformation() {
  dameScore = 5;
  forceToCharacter = MachineGun::forceToCharacter;
  lifeTime = 1;
}

void MachineGunBullet::CreateHitEffect() { SpawnHitEffect(PoolManager::PrefabName::MachineGunHit); }

WF_REGISTER_COMPONENT(MachineGunBullet);

}  // namespace Wreckfall::Environment::Obstacles
