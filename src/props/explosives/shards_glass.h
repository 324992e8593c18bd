// One shard of a broken pane: it destroys itself 1.7 to 2.2 s after it appears, unless it cuts into a
// limb first, where it scores, sticks and stays.
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"

namespace engine {
class Collider2D;
}

namespace Wreckfall::Environment::Obstacles {

class ShardsGlass : public engine::Component {
 public:
  WF_COMPONENT_NAME(ShardsGlass)
  static constexpr float forceToCharacter = 20;
  static constexpr float dameScore = 29;
  static constexpr float kMinLife = 1.7f, kMaxLife = 2.2f;

  engine::Collider2D* col = nullptr;
  bool stuck() const { return stuck_; }

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  engine::Routine SelfDestruct();
  engine::RoutineHandle selfDestruct_;
  bool stuck_ = false;
};

}  // namespace Wreckfall::Environment::Obstacles
