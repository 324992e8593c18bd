/*
 * Sets up a stronger bullet than the pistol's, 15 damage against 5 and a push of 250 against 100,
 * with the same life time.
 */
#include "props/bullets/revolver_gun_bullet.h"

#include "engine/core/game_object.h"

namespace Wreckfall::Environment::Obstacles {

void RevolverGunBullet::InitInformation() {
  dameScore = 15;
  forceToCharacter = 250;
  lifeTime = 1;
}

void RevolverGunBullet::CreateHitEffect() { SpawnHitEffect(PoolManager::PrefabName::RevolverGunHit); }

WF_REGISTER_COMPONENT(RevolverGunBullet);

}  // namespace Wreckfall::Environment::Obstacles
