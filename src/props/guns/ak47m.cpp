/*
 * Sets the automatic weapon up as a rifle with a limited clip, alternating shot sounds and its own
 * pooled bullet. When the bullets run out, it starts a reload routine.
 */
#include "props/guns/ak47m.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace Wreckfall::Environment::Obstacles {

void Ak47M::InitComponent() {
  WeaponAutoAtk::InitComponent();
  // Without a "mainImage" child, nothing is added to the reload sprites.
  if (engine::Transform* image = FindChild("mainImage"))
    reloadSprites.emplace_back(image->gameObject()->GetComponent<engine::SpriteRenderer>());
}

void Ak47M::InitInformation() {
  WeaponAutoAtk::InitInformation();
  bulletCount = kClip;
  timeToNextShoot = 0.75f;
}

void Ak47M::InitAudio() {
  WeaponAutoAtk::InitAudio();
  AddShotSources("VexoAudio/ak47m", true);
}

// The clip size passed here is the same kClip the gun starts with.
void Ak47M::OnOutBullet() { StartRoutine(Reload({0.1f, 4.5f, 0.5f, kClip})); }

void Ak47M::PlayShootAudio() { PlayAlternatingShot(); }

engine::GameObject* Ak47M::GetBulletFromPool() { return SpawnFromPool(PoolManager::PrefabName::Ak47Bullet); }

WF_REGISTER_COMPONENT(Ak47M);

}  // namespace Wreckfall::Environment::Obstacles
