// Spins endlessly about the screen axis at a speed drawn once from [minSpeed, maxSpeed] degrees per
// second, clockwise unless reversed. A rigid body on the object is turned through the physics step, so the
// spin itself strikes what it touches; without one the transform turns.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "props/prop_build_handle.h"

namespace Wreckfall::Environment::Obstacles {

class RotatingObstacle : public engine::Component, public IPropBuildHandle {
 public:
  WF_COMPONENT_NAME(RotatingObstacle)
  float minSpeed = 360;
  float maxSpeed = 720;
  bool reversed = false;

  void Start() override;
  void Serialize(engine::Archive& archive) override;

  // Degrees per second of the spin, 0 before the first frame.
  float spinSpeed() const { return spinSpeed_; }

 private:
  float spinSpeed_ = 0;
};

}  // namespace Wreckfall::Environment::Obstacles
