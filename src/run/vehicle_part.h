// A breakable piece of a vehicle: it counts the knocks it takes while attached and announces, once, that
// it broke off when one of its joints breaks.
#pragma once
#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/core/templates.h"

namespace engine {
class Rigidbody2D;
class ParticleSystem;
}  // namespace engine

namespace Wreckfall::Character {

class VehiclePart : public engine::Component {
 public:
  WF_COMPONENT_NAME(VehiclePart)
  engine::Signal<> onJointBreak;
  bool called = false;
  float cumulativeDamage = 0;
  float lastTimeCollision = 0;
  bool isBreaked = false;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnJointBreak2D(engine::Joint2D* joint) override;
};

// Sparks where a fast vehicle piece scrapes something (at most every 0.5 s). The effect is the particle
// system of the object's first child.
// Template field: "minForceToSpark" (the lowest own speed that makes sparks).
class VehiceCollision : public engine::Component {
 public:
  WF_COMPONENT_NAME(VehiceCollision)
  static constexpr float kSpacing = 0.5f;
  float minForceToSpark = 8;
  float lastTimeCollision = 0;
  int sparks = 0;  // sparks shown so far

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Serialize(engine::Archive& archive) override;

 private:
  void Setup();
  bool setUp_ = false;
  engine::Rigidbody2D* rb2 = nullptr;
  engine::ParticleSystem* collisionEffect = nullptr;
};

}  // namespace Wreckfall::Character
