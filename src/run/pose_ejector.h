// The ejector of one vehicle pose: the joints that tie the figure to the vehicle (those whose connected
// body lies outside the pose) are switched off and the figure gets a kick. A pose ejects at most once.
// Template fields: "ejectForce" (the kick; in relativeTo's frame when that is set), "pushEjectForceTo"
// (object with the rigid body to kick; default the pose's "vertebra_2"), "relativeTo" (optional frame).
#pragma once
#include <optional>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"

namespace engine {
class Joint2D;
}

namespace Wreckfall::Character {

class PoseEjector : public engine::Component {
 public:
  WF_COMPONENT_NAME(PoseEjector)
  engine::Vec3 ejectForce{};
  engine::ObjectRef pushEjectForceTo;
  engine::ObjectRef relativeTo;
  // Absent after ejection.
  std::optional<std::vector<engine::Weak<engine::Joint2D>>> outsideJoints;
  std::vector<engine::Weak<engine::Joint2D>> joints;

  bool IsEjectable();
  void Eject();
  void RefreshJoints(engine::Joint2D* joint);

  void Start() override;
  void Serialize(engine::Archive& archive) override;

 private:
  void Setup();
  bool setUp_ = false;
};

}  // namespace Wreckfall::Character
