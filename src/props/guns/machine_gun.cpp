/*
 * Adds ejected cartridges, a shake and a visible reload bar to the base firing loop. Shoot runs
 * for each round, and when the magazine is empty the base calls OnOutBullet, which starts
 * ReloadWithBar. While that routine waits, bulletCount stays at zero, and this is what holds fire
 * until the refill at its end. The parts found in InitComponent are optional, and a missing one
 * just drops its effect.
 */
#include "props/guns/machine_gun.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "framework/audio_settings/audio_setting.h"

namespace Wreckfall::Environment::Obstacles {
void MachineGun::InitComponent() {
  WeaponAutoAtk::InitComponent();
  if (engine::Transform* t = FindChild("cartoucheEffect")) cartoucheEffect = t->gameObject()->GetComponent<engine::ParticleSystem>();
  mainShake = FindChild("mainShake");
  if (mainShake) originalMainPos = mainShake->localPosition();
  if (engine::Transform* parent = FindChild("mainImageParent"))
    for (engine::Transform* c : parent->children())
      if (auto* sr = c->gameObject()->GetComponent<engine::SpriteRenderer>()) reloadSprites.emplace_back(sr);
  // The canvas starts hidden and appears only while ReloadWithBar runs.
  if (engine::Transform* t = FindChild("reloadCanvas")) {
    reloadCanvas = t->gameObject();
    if (auto* canvas = reloadCanvas->GetComponent<engine::Canvas>()) canvas->SetWorldCamera(engine::Camera::main());
    reloadCanvas->SetActive(false);
  }
  if (engine::Transform* t = FindChild("reloadFill")) reloadFill = t->gameObject()->GetComponent<engine::Image>();
}

void MachineGun::InitInformation() {
  WeaponAutoAtk::InitInformation();
  bulletCount = kClip;
  timeToNextShoot = 0.75f * engine::Random::Range(0.9f, 1.1f);
}

void MachineGun::InitAudio() {
  // Must come before AddShotSources, which hands the reload clip loaded here to the reload source.
  WeaponAutoAtk::InitAudio();
  AddShotSources("VexoAudio/MachineGun", true);
}

void MachineGun::PlayShootAudio() { PlayAlternatingShot(); }

engine::GameObject* MachineGun::GetBulletFromPool() { return SpawnFromPool(PoolManager::PrefabName::MachineGunBullet); }

void MachineGun::Shoot() {
  WeaponAutoAtk::Shoot();
  if (cartoucheEffect) cartoucheEffect->Emit(2);
  if (!mainShake) return;
  // A shake still running is dropped, and the new one starts towards positions taken from the
  // stored rest x, so shots cannot push the part away over time. With countdown 0.5 it moves 0.125
  // s out and 0.125 s back.
  engine::Tweens::Kill(mainShake);
  engine::Transform* shake = mainShake;
  float x = originalMainPos.x, half = countdown * 0.25f;
  TweenLocalX(*shake, x - 0.03f, half).SetEase(engine::Ease::InSine).OnComplete([shake, x, half] {
    TweenLocalX(*shake, x, half).SetEase(engine::Ease::OutSine);
  });
}

void MachineGun::OnOutBullet() { StartRoutine(ReloadWithBar()); }

// Replaces the base Reload so that the bar can run beside the waits. The two waits, 7.5 + 0.5, add
// up to kReloadSeconds, the time the bar takes to fill; change them together or the bar will end
// early or late.
engine::Routine MachineGun::ReloadWithBar() {
  if (reloadCanvas) reloadCanvas->SetActive(true);
  if (reloadFill) {
    // An earlier fill tween would go on writing over the reset to 0.
    engine::Tweens::Kill(reloadFill);
    reloadFill->SetFillAmount(0);
    engine::Tweens::FillAmount(*reloadFill, 1, kReloadSeconds).SetEase(engine::Ease::Linear).SetLink(reloadFill->gameObject());
  }
  FadeReloadSprites(0.75f, 0.1f);
  co_await engine::WaitForSeconds{7.5f};
  if (Vorlo::AudioSetting::isSoundOn() && reloadSource) reloadSource->Play();
  co_await engine::WaitForSeconds{0.5f};
  FadeReloadSprites(1.0f, 0.1f);
  if (reloadCanvas) reloadCanvas->SetActive(false);
  bulletCount = kClip;
}

bool MachineGun::reloadBarShown() const { return reloadCanvas && reloadCanvas->activeSelf(); }

float MachineGun::reloadBarFill() const { return reloadFill ? reloadFill->fillAmount : 0; }

WF_REGISTER_COMPONENT(MachineGun);

}  // namespace Wreckfall::Environment::Obstacles
