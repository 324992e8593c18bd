/*
 * A drone passes through three stages: asleep, rising and awake. Wake starts a tween whose
 * completion sets isTrigger, and until then Update neither aims nor chases. Once awake, Update
 * picks between shooting and chasing by distance, FixedUpdate carries out the chase, and Shoot
 * spends the clip until Reload refills it. The flags isInTriggerTime and inAttackPos keep these
 * steps from overlapping.
 */
#include "props/creatures/drone_follow.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/rigidbody2d.h"
#include "framework/audio_settings/audio_setting.h"
#include "props/creatures/creature_target.h"
#include "props/creatures/drone_rig.h"
#include "props/pool_manager.h"

namespace Wreckfall::Environment::Obstacles {

// The clip is loaded on the first call and the same pointer is handed to every drone afterwards.
const std::shared_ptr<const engine::AudioClip>& DroneFollow::shootAudioClip() {
  static const std::shared_ptr<const engine::AudioClip> clip = engine::AudioClips::Load("VexoAudio/Drone");
  return clip;
}

void DroneFollow::Awake() {
  engine::GameObject* g = gameObject();
  rb = g->GetComponent<engine::Rigidbody2D>();
  spawnBullet = g->FindChild("spawnBullet");
  swing1 = g->FindChild("swing1");
  swing2 = g->FindChild("swing2");
  gunAxis = g->FindChild("gunAxis");
  muzzleEF = g->FindChild("muzzleEF");
  StartRoutine(StandUpright(transform()));
  remainTimeToShoot = attackCountDown;
  hoverOffset = RandomHoverOffset();
  remainBullet = bulletCount;
  engine::AudioSource* source = g->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->SetClip(shootAudioClip());
  shootAudioSource = source;
}

void DroneFollow::Update() {
  if (!isActive()) return;
  std::optional<engine::Vec2> cog = TargetCentreOfGravity();
  if (!cog) return;
  if (!isTrigger) {
    // isInTriggerTime covers the rise of 1.4 seconds; without it each frame in range would start
    // another rise and another pair of rotor tweens.
    if (!isInTriggerTime && (*cog - transform().position().xy()).Length() <= triggerDistance) Wake();
    return;
  }
  targetPosition = *cog;
  if ((targetPosition - transform().position().xy()).Length() <= attackDistance) {
    // Set before the reload check, so an empty gun still holds back the chase in FixedUpdate.
    inAttackPos = true;
    if (remainBullet <= 0) return;  // reloading: the gun stays still
    if (engine::GameObject* gun = gunAxis.get())
      AimGun(gun->transform(), targetPosition, gunRotateSpeed * engine::Time::deltaTime());
    remainTimeToShoot -= engine::Time::deltaTime();
    if (remainTimeToShoot <= 0) {
      // At 0.15 seconds a shot, a clip of 20 takes at least 3 seconds to empty, a little more as
      // each restart drops the frame's overrun.
      remainTimeToShoot = attackCountDown;
      Shoot();
    }
    moveToAttackPosition = false;
  } else {
    moveToAttackPosition = true;
    inAttackPos = false;
  }
}

void DroneFollow::Wake() {
  isInTriggerTime = true;
  StartRotors(swing1.get(), swing2.get());
  engine::Transform& t = transform();
  const float rise = engine::Random::Range(3.0f, 5.0f);
  // The tween can outlive the drone, so its callback holds a weak handle and does nothing once the
  // drone is gone.
  engine::Weak<DroneFollow> self(this);
  engine::Tweens::MoveY(t, t.position().y + rise, kRiseTime).SetEase(engine::Ease::InSine).OnComplete([self] {
    if (!self) return;
    self->isTrigger = true;
    self->isInTriggerTime = false;
  });
}

void DroneFollow::FixedUpdate() {
  if (!moveToAttackPosition || inAttackPos || !isActive()) return;
  std::optional<engine::Vec2> cog = TargetCentreOfGravity();
  engine::Rigidbody2D* body = rb.get();
  if (!cog || !body) return;
  const engine::Vec2 hover = *cog + hoverOffset;
  const engine::Vec2 to = hover - body->position();
  if (to.Length() > attackDistance) body->SetVelocity(to.Normalized() * moveSpeed);
  else body->SetVelocity(body->velocity() * slowDownFactor);
}

void DroneFollow::Shoot() {
  if (engine::AudioSource* source = shootAudioSource.get(); source && Vorlo::AudioSetting::isSoundOn()) source->Play();
  FlashMuzzle(muzzleEF.get());
  PoolManager* pools = PoolManager::instance();
  engine::GameObject* spawn = spawnBullet.get();
  if (engine::GameObject* bullet = pools && spawn ? PoolManager::Spawn(pools->GetPrefabs(PoolManager::PrefabName::DroneBullet))
                                                  : nullptr) {
    engine::Transform& from = spawn->transform();
    // Placed before it is switched on, so a reused bullet does not show up at its old spot.
    bullet->transform().SetPositionAndRotation(from.position(), from.rotation());
    bullet->SetActive(true);
    if (auto* brb = bullet->GetComponent<engine::Rigidbody2D>()) brb->SetVelocity(from.right() * kBulletSpeed);
  }
  ++shots;
  // A missing pool or spawn point still costs a bullet. Only the step from 1 to 0 starts Reload,
  // and Update does not shoot at 0, so one reload runs per clip.
  if (--remainBullet == 0) StartRoutine(Reload());
}

engine::Routine DroneFollow::Reload() {
  co_await engine::WaitForSeconds{kReloadTime};
  remainBullet = bulletCount;
}

void DroneFollow::Serialize(engine::Archive& a) {
  a.Field("moveSpeed", moveSpeed);
  a.Field("triggerDistance", triggerDistance);
  a.Field("attackDistance", attackDistance);
  a.Field("keepDistance", keepDistance);
  a.Field("gunRotateSpeed", gunRotateSpeed);
  a.Field("attackCountDown", attackCountDown);
  a.Field("hoverStartupTime", hoverStartupTime);
  a.Field("tiltSpeed", tiltSpeed);
  a.Field("tiltAngle", tiltAngle);
  a.Field("slowDownFactor", slowDownFactor);
}

WF_REGISTER_COMPONENT(DroneFollow);

}  // namespace Wreckfall::Environment::Obstacles
