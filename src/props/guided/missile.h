// A missile fired by a map launcher: it climbs along its up vector at missileSpeed, starts homing on the
// ragdoll after 0.5 s, and on meeting a limb throws it hard along its own heading (no score) and bursts.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class Missile : public engine::Component {
 public:
  WF_COMPONENT_NAME(Missile)
  static constexpr float kHomingDelay = 0.5f;
  static constexpr float kTurnRate = 10;
  static constexpr float kImpulse = 3150;
  static constexpr float kShrinkTime = 0.3f, kDestroyDelay = 0.6f;

  bool stopped = true;
  engine::Weak<engine::Rigidbody2D> rigidbody2D;
  engine::Weak<engine::ParticleSystem> ps;  // of "Explosion"
  bool targeted = false;
  float missileSpeed = 50;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void Serialize(engine::Archive& archive) override;
};

}  // namespace Wreckfall::Environment::Obstacles
