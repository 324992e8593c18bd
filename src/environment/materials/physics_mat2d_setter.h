// Applies a shared material (PhysicsMat2DGenerator) to its object's rigid body and colliders three frames
// after it comes into being, then removes itself. Only the first component of each chosen kind changes.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::Environment {

class PhysicsMat2DSetter : public engine::Component {
 public:
  WF_COMPONENT_NAME(PhysicsMat2DSetter)
  static constexpr int kDelayFrames = 3;

  bool all = false;
  bool rigidbody2D = false;
  bool boxCollider2D = false;
  bool circleCollider2D = false;
  bool polygonCollider2D = false;
  bool capsuleCollider2D = false;
  float friction = 0.4f;
  float bounciness = 0;

  void Start() override;
  void Serialize(engine::Archive& archive) override;

 private:
  void Apply();
};

}  // namespace Wreckfall::Environment
