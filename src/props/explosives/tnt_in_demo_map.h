// The explosive of the home screen's demonstration map: a body part entering its trigger sets it off at
// once; it throws that part and sets off (effect only) the demonstration explosives within 2.5 of it.
// The box shrinks away instead of vanishing.
//
// Children: "container" (the box), "Explosion" (the blast effect).
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class TntInDemoMap : public engine::Component {
 public:
  WF_COMPONENT_NAME(TntInDemoMap)
  enum class ExplosionState { INTACT = 0, EXPLODING = 1, EXPLODED = 2 };
  static constexpr float kShrinkSeconds = 0.2f;
  static constexpr float kChainRadius = 2.5f;
  static constexpr float kHideDelay = 0.3f;
  static bool isActive;

  engine::Collider2D* collider2d = nullptr;
  engine::ParticleSystem* ps = nullptr;
  engine::GameObject* tnt = nullptr;
  ExplosionState explosionState = ExplosionState::INTACT;

  // The blast effect of a neighbour's chain: no push, no further chain.
  void ForceExplosion();

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  void ShrinkContainer();
  engine::Routine HideAfterDelay();
};

}  // namespace Wreckfall::Environment::Obstacles
