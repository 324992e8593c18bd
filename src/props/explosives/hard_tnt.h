// A crate of dynamite the player places: it goes off 0.05 s after something hits it harder than
// minExplodeForce (2.2 times that against a "TntContain" object), whether or not the run is active. Its
// blast throws one body part and every vehicle piece within 3.3; it scores nothing.
//
// Template fields: "minExplodeForce", "vehicleLayer", "bodyPartLayer" (layer masks). Children: "container"
// (the crate), "Explosion" (the blast effect).
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "props/prop_base.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class HardTnt : public PropBase {
 public:
  WF_COMPONENT_NAME(HardTnt)
  static constexpr float kFuse = 0.05f;
  static constexpr float kBlastRadius = 3.3f;
  static constexpr float kHideDelay = 1.0f;

  float minExplodeForce = 10;
  int vehicleLayer = 0;
  int bodyPartLayer = 0;
  bool hasExplode = false;
  engine::Collider2D* collider2d = nullptr;
  engine::ParticleSystem* ps = nullptr;
  engine::GameObject* tnt = nullptr;
  engine::Rigidbody2D* rb2 = nullptr;

  void ExplodeToPlayer();
  void ExplodeToVehicle();
  // The blast effect only; a chain may show it on a crate that already went off.
  void ExplodeEF();

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Serialize(engine::Archive& archive) override;

 private:
  engine::Routine ExplodeAfterFuse();
  engine::Routine HideAfterDelay();
};

}  // namespace Wreckfall::Environment::Obstacles
