// A falling explosive of the maps (the rain's drops): held still for two frames after it appears, then
// it falls, and a hit harder than minExplodeForce (2.2 times that against "TntContain") sets it off 0.05 s
// later. Its blast throws the vehicle pieces and one body part within 3.3; the effect outlives the box.
//
// Template fields: "minExplodeForce", "vehicleLayer", "bodyPartLayer", "vexoTNTlayer" (layer masks),
// "isWailForExplode". Child: "explosion" (the blast effect).
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall {

class VexoTNT : public engine::Component {
 public:
  WF_COMPONENT_NAME(VexoTNT)
  // The score of a blast; the placed TNT scores it too.
  static constexpr int tntDame = 45;
  static constexpr float kFuse = 0.05f;
  static constexpr float kBlastRadius = 3.3f;

  int vehicleLayer = 0;
  int bodyPartLayer = 0;
  engine::Rigidbody2D* rb2 = nullptr;
  engine::ParticleSystem* explosion = nullptr;
  float minExplodeForce = 10;
  int vexoTNTlayer = 0;
  bool isWailForExplode = false;

  void ForceExplosion();

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Serialize(engine::Archive& archive) override;

 private:
  void ExplodeAction();
  engine::Routine ReleaseAfterTwoFrames();
  engine::Routine ExplodeAfterFuse();
};

}  // namespace Wreckfall
