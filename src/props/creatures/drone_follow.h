// A gun drone: woken by the body coming near, it rises, then chases the body and, while the body is in
// range, fires pooled drone bullets from a clip of 20, reloading for 4 seconds whenever the clip is empty.
#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "props/prop_base.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class DroneFollow : public PropBase {
 public:
  WF_COMPONENT_NAME(DroneFollow)
  static constexpr int bulletCount = 20;
  static constexpr float kReloadTime = 4;
  static constexpr float kRiseTime = 1.4f;
  static constexpr float kBulletSpeed = 60;

  int remainBullet = bulletCount;
  float moveSpeed = 6, triggerDistance = 16, attackDistance = 9, keepDistance = 2, gunRotateSpeed = 8,
        attackCountDown = 0.15f;
  float hoverStartupTime = 1;
  float tiltSpeed = 15, tiltAngle = 20, slowDownFactor = 0.1f;
  engine::Weak<engine::Rigidbody2D> rb;
  engine::Weak<engine::GameObject> spawnBullet, swing1, swing2, gunAxis, muzzleEF;
  engine::Vec2 hoverOffset;
  float remainTimeToShoot = 0;
  float targetTilt = 0;
  bool isTrigger = false;
  bool isInTriggerTime = false;
  bool isStartup = false;
  bool moveToAttackPosition = false;
  bool inAttackPos = false;
  engine::Vec2 targetPosition, actualTargetPosition;
  engine::Weak<engine::AudioSource> shootAudioSource;
  int shots = 0;  // bullets fired so far

  static const std::shared_ptr<const engine::AudioClip>& shootAudioClip();  // "VexoAudio/Drone"

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void Serialize(engine::Archive& archive) override;

 private:
  void Wake();
  void Shoot();
  engine::Routine Reload();
};

}  // namespace Wreckfall::Environment::Obstacles
