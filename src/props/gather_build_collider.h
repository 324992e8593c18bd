// Sits on a placeable prop: finds its "PropBuild" placement collider and hides it when the run's props
// wake, so the collider that decided where the prop may stand takes no part in the run.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"

namespace Wreckfall::Environment::Obstacles {

class GatherBuildCollider : public engine::Component {
 public:
  WF_COMPONENT_NAME(GatherBuildCollider)
  engine::Transform* PropBuild = nullptr;

  void IAddEventToActivePropEvent();
  void IHidePropBuild();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Weak<engine::GameObject> propBuildObject_;
  int handlerId_ = 0;
};

}  // namespace Wreckfall::Environment::Obstacles
