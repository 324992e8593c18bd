// A falling meteor: its first contact after each activation leaves one explosion (from the template pool);
// every contact sends the meteor back to its own pool.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class ParticleSystem;
}

namespace Wreckfall::Environment::Obstacles {

class Meteor : public engine::Component {
 public:
  WF_COMPONENT_NAME(Meteor)
  engine::Weak<engine::ParticleSystem> ps;  // not used
  bool onceTrigger = false;

  void OnEnable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace Wreckfall::Environment::Obstacles
