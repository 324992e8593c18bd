/*
 * Adds a recoil jolt, an endless magazine and a cannon sound to the base firing loop.
 * InitComponent records the rest position of the jolting part, and every jolt is measured from it.
 */
#include "props/guns/cannon.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"

namespace Wreckfall::Environment::Obstacles {
void Cannon::InitComponent() {
  WeaponAutoAtk::InitComponent();
  mainShake = FindChild("mainShake");
  if (mainShake) originalMainPos = mainShake->localPosition();
}

void Cannon::InitInformation() {
  WeaponAutoAtk::InitInformation();
  bulletCount = kUnlimited;
  timeToNextShoot = countdown * engine::Random::Range(0.7f, 1.3f);
}

void Cannon::InitAudio() { shootAudioSource = AddSource(SharedClip("VexoAudio/Cannon")); }

engine::GameObject* Cannon::GetBulletFromPool() { return SpawnFromPool(PoolManager::PrefabName::CannonBullet); }

void Cannon::Shoot() {
  WeaponAutoAtk::Shoot();
  if (!mainShake) return;
  // Stopping the old jolt and aiming at the stored x keeps repeated shots from drifting. The move
  // takes 0.1 of countdown out and 0.5 back, so it ends before the next shot is due.
  engine::Tweens::Kill(mainShake);
  engine::Transform* shake = mainShake;
  float x = originalMainPos.x, back = countdown * 0.5f;
  TweenLocalX(*shake, x - 0.2f, countdown / 10).SetEase(engine::Ease::InSine).OnComplete([shake, x, back] {
    TweenLocalX(*shake, x, back).SetEase(engine::Ease::OutSine);
  });
}

WF_REGISTER_COMPONENT(Cannon);

}  // namespace Wreckfall::Environment::Obstacles
