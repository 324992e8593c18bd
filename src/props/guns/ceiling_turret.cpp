/*
 * Runs two guns from one timer and one magazine, switching between them after every shot. The base
 * loop calls MuzzleEffect and then Shoot, and since only Shoot switches lastGunShoot, flash,
 * bullet and recoil all belong to the same gun. The empty magazine starts the shared Reload
 * routine.
 */
#include "props/guns/ceiling_turret.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/render/sprite_renderer.h"
#include "framework/utilities/supporter.h"

namespace Wreckfall::Environment::Obstacles {
void CeilingTurret::Serialize(engine::Archive& a) {
  WeaponAutoAtk::Serialize(a);
  a.Field("mapLayer", mapLayer);
}

void CeilingTurret::InitComponent() {
  WeaponAutoAtk::InitComponent();
  axis1 = FindChild("axis1");
  axis2 = FindChild("axis2");
  muzzleEffect1 = FindChild("muzzleEffect1");
  muzzleEffect2 = FindChild("muzzleEffect2");
  bulletSpawn1 = FindChild("bulletSpawn1");
  bulletSpawn2 = FindChild("bulletSpawn2");
  mainImage1 = FindChild("mainImage1");
  mainImage2 = FindChild("mainImage2");
  for (const char* name : {"mainImage", "mainImage1", "mainImage2"})
    if (engine::Transform* t = FindChild(name)) reloadSprites.emplace_back(t->gameObject()->GetComponent<engine::SpriteRenderer>());
}

void CeilingTurret::InitInformation() {
  WeaponAutoAtk::InitInformation();
  bulletCount = kClip;
  timeToNextShoot = 0.75f;
}

void CeilingTurret::InitAudio() {
  WeaponAutoAtk::InitAudio();
  AddShotSources("VexoAudio/CeilingTurret", true);
}

// Only the two guns turn; the mount itself stays still and just supplies the point the angle is
// measured from. Unlike the base version, nothing is mirrored when the target changes sides.
void CeilingTurret::RotationAxisToTarget() {
  engine::Vec2 target;
  if (!axis || !TryGetTarget(target)) return;
  float wanted = Vorlo::Supporter::ZRotate(target - axis->position().xy(), 0) - 90;
  TurnTowards(axis1, wanted);
  TurnTowards(axis2, wanted);
}

void CeilingTurret::MuzzleEffect() { FlashMuzzle(lastGunShoot == 1 ? muzzleEffect1 : muzzleEffect2); }

// Replaces the base Shoot without calling it, so it must lower bulletCount and call CountShot
// itself.
void CeilingTurret::Shoot() {
  PlayAlternatingShot();
  --bulletCount;
  CountShot();
  int g = lastGunShoot;
  lastGunShoot = g == 1 ? 2 : 1;
  Launch(SpawnFromPool(PoolManager::PrefabName::CeilingTurretBullet), g == 1 ? bulletSpawn1 : bulletSpawn2);
  Recoil(g);
}

// The gun must be 1 or 2, as it indexes recoilUntil_. With countdown 0.55, half is 0.25 s and the
// kick lasts 0.5 s; a call inside that time is ignored, so kicks never overlap on one gun.
void CeilingTurret::Recoil(int gun) {
  engine::Transform* image = gun == 1 ? mainImage1 : mainImage2;
  float& until = recoilUntil_[gun - 1];
  float now = engine::Time::time();
  if (!image || now < until) return;
  float half = countdown / 2.2f;
  until = now + 2 * half;
  TweenLocalX(*image, 0.1f, half).SetEase(engine::Ease::InSine).OnComplete([image, half] {
    TweenLocalX(*image, 0, half).SetEase(engine::Ease::OutSine);
  });
}

void CeilingTurret::OnOutBullet() { StartRoutine(Reload({0.1f, 4.5f, 0.5f, kClip})); }

WF_REGISTER_COMPONENT(CeilingTurret);

}  // namespace Wreckfall::Environment::Obstacles
