// The launcher's homing missile. Once launched it flies nose first (along its negative right vector),
// turning toward the ragdoll every physics step; the first trigger contact blasts every limb within
// explodeRadius (impulse 800 and 50 each), and 3 s after launch it blows up alone.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class MissileBullet : public engine::Component {
 public:
  WF_COMPONENT_NAME(MissileBullet)
  static constexpr float dameScore = 50;  // a heavy hit: slow motion
  static constexpr float forceToCharacter = 800;
  static constexpr float kTurnRate = 10;

  engine::Weak<engine::GameObject> explodeEF;  // "explodeEF", moved beside the missile at creation
  float explodeRadius = 2.5f;
  float turnSpeed = 0;  // not used
  float moveSpeed = 900;  // × the physics step = units per second
  int addForceLayer = 1 << 6;
  float lifeTime = 3;
  float activeTime = 0;
  bool isAlive = true;
  engine::Weak<engine::Rigidbody2D> rb2;
  bool isActive = false;  // launched
  engine::Weak<engine::GameObject> trailEffect;  // "trailEffect"
  engine::Weak<engine::GameObject> explodePos;   // "explodePos"

  void Launch();
  void Explode();

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void Serialize(engine::Archive& archive) override;
};

}  // namespace Wreckfall::Environment::Obstacles
