// A walking bomb. While the body is within `attackDistance` it walks towards it (stopping at the edge of
// a hole) with its warning lights blinking; the first touch by a limb or a pushable part blows it up:
// every limb within 4 is flung away and one of them takes 50 prop damage.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "props/prop_base.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class RobotBoom : public PropBase {
 public:
  WF_COMPONENT_NAME(RobotBoom)
  static constexpr float kBlastRadius = 4;
  static constexpr float kBlastImpulse = 330;
  static constexpr float kBlinkTime = 0.1f;
  static constexpr int kThinkEveryFrames = 3;

  float attackDistance = 12, moveSpeed = 2.5f;
  engine::Weak<engine::GameObject> RobotBoomAxis;
  engine::Vec3 originalAxis{1, 1, 1};
  engine::Weak<engine::Animator> anim;
  engine::Weak<engine::Rigidbody2D> rb2;
  engine::RoutineHandle lightAuto;
  std::vector<engine::Weak<engine::GameObject>> lights;
  engine::Weak<engine::Collider2D> cl2;
  engine::Weak<engine::GameObject> checkHole;
  int groundLayer = 1, hitLayer = 1 << 6;
  float checkHoleRadius = 0.3f;
  engine::Weak<engine::ParticleSystem> Explosion;
  bool isMoving = false, feetTouchTheGround = false;
  int groundContacts_ = 0;  // "Wall" colliders inside the robot's triggers
  int frame = 0, lightStatus = 0;
  bool lookAtRight = false, footInFloorInFirstTime = false;
  bool exploded = false;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Serialize(engine::Archive& archive) override;

  // Ground under "checkHole": false at the edge of a hole.
  bool GroundAhead() const;

 private:
  void Face(engine::Vec2 target);
  void StopWalking();
  void HideLights();
  engine::Routine Blink();
  void Explode();
};

}  // namespace Wreckfall::Environment::Obstacles
