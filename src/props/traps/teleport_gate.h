// One of a pair of gates. While the run is on, the figure's centre part entering a gate is moved by the
// offset between the two gates' exits, and the partner then ignores it for half a second so it is not
// sent straight back.
#pragma once
#include "engine/core/archive.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "props/prop_base.h"

namespace engine {
class GameObject;
}

namespace Wreckfall::Environment::Obstacles {

class TeleportGate : public PropBase {
 public:
  WF_COMPONENT_NAME(TeleportGate)
  static constexpr float kIgnoreAfterUse = 0.5f;

  engine::ObjectRef refGate;  // the partner gate
  float activeFrom = 0;       // game time from which the gate works
  engine::Weak<engine::GameObject> exitPos;

  void Awake() override;
  void Serialize(engine::Archive& archive) override;

  bool IsActive() const;
  // The partner ignores the figure for half a second.
  void TriggerThisGate();
  // From this gate's exit to the partner's.
  engine::Vec2 GetTranslationToExitPos() const;
  void SetActiveFrom(float time) { activeFrom = time; }

  TeleportGate* partner() const;
};

}  // namespace Wreckfall::Environment::Obstacles
