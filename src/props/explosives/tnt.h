// A box of dynamite the player places: a body part entering its trigger while the run is active sets it
// off. It throws that part away, scores the blast once, and 0.2 s later sets off (effect only) the
// explosives standing within 2.5 of it.
//
// Template fields: "tntLayer" (layer mask the chain looks on). Children: "container" (the box), "Explosion"
// (the blast effect).
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "props/prop_base.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class TNT : public PropBase {
 public:
  WF_COMPONENT_NAME(TNT)
  static constexpr float kChainDelay = 0.2f;
  static constexpr float kChainRadius = 2.5f;
  static constexpr float kHideDelay = 1.0f;

  engine::Collider2D* collider2d = nullptr;
  engine::ParticleSystem* ps = nullptr;
  engine::GameObject* tnt = nullptr;
  bool hasExplode = false;
  int tntLayer = 1;

  // The blast without push or score; once only.
  void ExplodeEF();

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void Serialize(engine::Archive& archive) override;

 private:
  void TriggerAroundTnt();
  engine::Routine ChainAfterDelay();
  engine::Routine HideAfterDelay();
};

}  // namespace Wreckfall::Environment::Obstacles
