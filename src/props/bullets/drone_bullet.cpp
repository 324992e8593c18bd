/*
 * Fills in the values BulletBase works with; the burst appears on scenery, as a limb hit never
 * asks for it.
 */
#include "props/bullets/drone_bullet.h"

#include "engine/core/game_object.h"

namespace Wreckfall::Environment::Obstacles {

void DroneBullet::InitInformation() {
  dameScore = 5;
  forceToCharacter = 100;
  lifeTime = 1;
}

void DroneBullet::CreateHitEffect() { SpawnHitEffect(PoolManager::PrefabName::DroneHit); }

WF_REGISTER_COMPONENT(DroneBullet);

}  // namespace Wreckfall::Environment::Obstacles
