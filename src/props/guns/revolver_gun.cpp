/*
 * Configures the base gun like the pistol, with fewer rounds, its own bullet and a longer reload.
 * Both name the same shot clip, so SharedClip gives them one loaded copy.
 */
#include "props/guns/revolver_gun.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace Wreckfall::Environment::Obstacles {

void RevolverGun::InitComponent() {
  WeaponAutoAtk::InitComponent();
  if (engine::Transform* image = FindChild("mainImage"))
    reloadSprites.emplace_back(image->gameObject()->GetComponent<engine::SpriteRenderer>());
}

void RevolverGun::InitInformation() {
  WeaponAutoAtk::InitInformation();
  bulletCount = kClip;
  timeToNextShoot = 0.4f;
}

void RevolverGun::InitAudio() {
  WeaponAutoAtk::InitAudio();
  AddShotSources("VexoAudio/Pistol", false);
}

// The waits give 2.5 + 1.0 = 3.5 s; the reload sound starts a full second before the refill.
void RevolverGun::OnOutBullet() { StartRoutine(Reload({0.15f, 2.5f, 1.0f, kClip})); }

engine::GameObject* RevolverGun::GetBulletFromPool() { return SpawnFromPool(PoolManager::PrefabName::RevolverGunBullet); }

WF_REGISTER_COMPONENT(RevolverGun);

}  // namespace Wreckfall::Environment::Obstacles
