/*
 * Sets a damage of 5, a push of 100 and a 1 s life, which BulletBase reads on contact and while
 * ageing.
 */
#include "props/bullets/ceiling_turret_bullet.h"

#include "engine/core/game_object.h"

namespace Wreckfall::Environment::Obstacles {

void CeilingTurretBullet::InitInformation() {
  dameScore = 5;
  forceToCharacter = 100;
  lifeTime = 1;
}

void CeilingTurretBullet::CreateHitEffect() { SpawnHitEffect(PoolManager::PrefabName::CeilingTurretHit); }

WF_REGISTER_COMPONENT(CeilingTurretBullet);

}  // namespace Wreckfall::Environment::Obstacles
