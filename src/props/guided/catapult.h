// The catapult: faces the ragdoll while it is in range and every attackCountDown seconds swings its arm
// up (0.2 s), lets a pooled ball fly at the body, and brings the arm back (0.3 s after a 0.4 s pause).
#pragma once
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "props/prop_base.h"

namespace engine {
class GameObject;
}

namespace Wreckfall::Environment::Obstacles {

class Catapult : public PropBase {
 public:
  WF_COMPONENT_NAME(Catapult)
  static constexpr float kArmUpAngle = -70;
  static constexpr float kArmUpTime = 0.2f, kArmBackDelay = 0.4f, kArmBackTime = 0.3f;

  float attackRadius = 22;
  float attackCountDown = 1.6f;
  float remainTimeToAttack = 0.5f;
  engine::Weak<engine::GameObject> axis;      // "axis"
  engine::Weak<engine::GameObject> GearAxis;  // "GearAxis", the throwing arm
  engine::Weak<engine::GameObject> FakeBullet;  // "FakeBullet", the ball in the cup
  bool lookAtRight = true;
  float forceMagnitude = 0;  // not used here: the ball has its own

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Serialize(engine::Archive& archive) override;

 private:
  void Throw();
  void SpawnBall();
};

}  // namespace Wreckfall::Environment::Obstacles
