// A blood drop that sticks where it lands: every contact stops its rigid body dead.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class Rigidbody2D;
}

namespace Wreckfall::Environment {

class BloodWithGround : public engine::Component {
 public:
  WF_COMPONENT_NAME(BloodWithGround)
  engine::Weak<engine::Rigidbody2D> rb2;

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace Wreckfall::Environment
