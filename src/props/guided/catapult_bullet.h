// A catapult ball, pooled. Launched toward the ragdoll with an impulse that grows with the distance, it
// spins and falls under gravity; its first trigger contact pushes a touched limb (impulse 250, 50), shows
// a pooled hit effect, and sends the ball back to the pool. Unused, it goes back after 3 s.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class Rigidbody2D;
}

namespace Wreckfall::Environment::Obstacles {

class CatapultBullet : public engine::Component {
 public:
  WF_COMPONENT_NAME(CatapultBullet)
  static constexpr float kLifeTime = 3;
  static constexpr float dameScore = 50;
  static constexpr float forceToCharacter = 250;

  float forceMagnitude = 2.5f;
  engine::Weak<engine::Rigidbody2D> rb2;
  float lifeTime = kLifeTime;
  bool onHit = false;

  void FlyToTarget();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void Serialize(engine::Archive& archive) override;
};

}  // namespace Wreckfall::Environment::Obstacles
