/*
 * Configures the base bullet in Awake; OnEnable does not touch these values, so they last through
 * reuse from the pool.
 */
#include "props/bullets/pistol_gun_bullet.h"

#include "engine/core/game_object.h"

namespace Wreckfall::Environment::Obstacles {

void PistolGunBullet::InitInformation() {
  dameScore = 5;
  forceToCharacter = 100;
  lifeTime = 1;
}

void PistolGunBullet::CreateHitEffect() { SpawnHitEffect(PoolManager::PrefabName::PistolGunHit); }

WF_REGISTER_COMPONENT(PistolGunBullet);

}  // namespace Wreckfall::Environment::Obstacles
