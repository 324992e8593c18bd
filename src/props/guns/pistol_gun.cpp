/*
 * Configures the base gun with a small magazine, a single shot sound and a timed reload. The fixed
 * first delay replaces the random one from the base, so every pistol waits the same 0.4 s in range
 * before its first shot.
 */
#include "props/guns/pistol_gun.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace Wreckfall::Environment::Obstacles {

void PistolGun::InitComponent() {
  WeaponAutoAtk::InitComponent();
  if (engine::Transform* image = FindChild("mainImage"))
    reloadSprites.emplace_back(image->gameObject()->GetComponent<engine::SpriteRenderer>());
}

void PistolGun::InitInformation() {
  WeaponAutoAtk::InitInformation();
  bulletCount = kClip;
  timeToNextShoot = 0.4f;
}

void PistolGun::InitAudio() {
  WeaponAutoAtk::InitAudio();
  AddShotSources("VexoAudio/Pistol", false);
}

// The waits give 2.5 + 0.5 = 3 s, with the reload sound starting at 2.5 s.
void PistolGun::OnOutBullet() { StartRoutine(Reload({0.15f, 2.5f, 0.5f, kClip})); }

engine::GameObject* PistolGun::GetBulletFromPool() { return SpawnFromPool(PoolManager::PrefabName::PistolGunBullet); }

WF_REGISTER_COMPONENT(PistolGun);

}  // namespace Wreckfall::Environment::Obstacles
