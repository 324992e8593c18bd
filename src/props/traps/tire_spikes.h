// A spiked floor whose segments (the children of "axis") wobble their spikes until the body or the
// vehicle touches its trigger; then every segment falls and the trap is spent.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "props/prop_base.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class TireSpikes : public PropBase {
 public:
  WF_COMPONENT_NAME(TireSpikes)
  static constexpr float kWobble = 0.1f;
  static constexpr float kWobbleDuration = 0.5f;
  static constexpr float kPhaseStep = 0.1f;  // real seconds between segments

  engine::Weak<engine::Rigidbody2D> rb2;
  engine::Weak<engine::Collider2D> cl2;
  std::vector<engine::Weak<engine::Rigidbody2D>> floorsRb2;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  bool collapsed() const { return collapsed_; }

 private:
  engine::Routine SetUp();
  bool collapsed_ = false;
};

}  // namespace Wreckfall::Environment::Obstacles
