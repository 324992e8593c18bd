// A holder on a map that lets the bodies it carries go: at the first contact it makes while moving at
// least releaseTntForce along either axis, its direct children move to the run's container and fall free.
//
// Template field: "releaseTntForce".
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class Rigidbody2D;
}

namespace Wreckfall::Environment::Obstacles {

class ReleaseByCollision : public engine::Component {
 public:
  WF_COMPONENT_NAME(ReleaseByCollision)

  engine::Rigidbody2D* myRb2 = nullptr;
  std::vector<engine::Weak<engine::Rigidbody2D>> tntRb2;
  float releaseTntForce = 5;

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Serialize(engine::Archive& archive) override;
};

}  // namespace Wreckfall::Environment::Obstacles
