// A hovering drone that wakes when the body comes near, follows it at a hover point and flashes its gun
// while the body is in range. It fires nothing and hurts nobody.
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "props/prop_base.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class Drone : public PropBase {
 public:
  WF_COMPONENT_NAME(Drone)
  float moveSpeed = 3, triggerDistance = 14, attackDistance = 6, keepDistance = 2, gunRotateSpeed = 8,
        attackCountDown = 0.3f;
  float remainTimeToShoot = 0;
  engine::Weak<engine::Rigidbody2D> rb2;
  engine::Weak<engine::GameObject> swing1, swing2, gunAxis, muzzleEF;
  bool isTrigger = false;
  bool isInAttackAreaLastFrame = false;
  engine::Vec2 aboveTargetPos;
  bool moveToAttackPosition = false;
  bool inAttackPos = false;
  engine::Vec2 targetPosition, actualTargetPosition, directionToActualTarget;
  float distanceThreshold = 5;
  float followSpeed = 2;
  engine::Vec2 hoverOffset;
  float tiltSpeed = 15, tiltAngle = 20, slowDownFactor = 0.1f;
  float targetTilt = 0;
  int flashes = 0;  // muzzle flashes so far

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void Serialize(engine::Archive& archive) override;
};

}  // namespace Wreckfall::Environment::Obstacles
