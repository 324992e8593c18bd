/*
 * Sets the numbers for a light, short-lived bullet whose burst shows on scenery only, since limbs
 * bleed instead.
 */
#include "props/bullets/ak47m_bullet.h"

#include "engine/core/game_object.h"

namespace Wreckfall::Environment::Obstacles {

void Ak47MBullet::InitInformation() {
  dameScore = 5;
  forceToCharacter = 100;
  lifeTime = 1;
}

void Ak47MBullet::CreateHitEffect() { SpawnHitEffect(PoolManager::PrefabName::AK47MHit); }

WF_REGISTER_COMPONENT(Ak47MBullet);

}  // namespace Wreckfall::Environment::Obstacles
