// A blade that hangs until a body part enters the trigger below it, then falls once.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class Rigidbody2D;
}

namespace Wreckfall::Environment::Obstacles {

class Guillotine : public engine::Component {
 public:
  WF_COMPONENT_NAME(Guillotine)
  engine::Weak<engine::Rigidbody2D> rigidbody2D;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace Wreckfall::Environment::Obstacles
