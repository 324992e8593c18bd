/*
 * Looks up the placement collider on Awake and subscribes to PropBase's activation event, whose
 * handler switches that collider's object off. The handler id ties the subscription to its removal
 * in OnDestroy.
 */
#include "props/gather_build_collider.h"

#include "engine/core/game_object.h"
#include "framework/utilities/transform_utility.h"
#include "props/prop_base.h"

namespace Wreckfall::Environment::Obstacles {

void GatherBuildCollider::Awake() {
  PropBuild = Vorlo::TransformUtility::FindFirstChildWithName(&transform(), "PropBuild", true);
  if (PropBuild) propBuildObject_ = PropBuild->gameObject();
  IAddEventToActivePropEvent();
}

void GatherBuildCollider::IAddEventToActivePropEvent() {
  // PropBase keeps the handler, so it captures the component weakly and does nothing once the
  // component is gone.
  engine::Weak<GatherBuildCollider> self(this);
  handlerId_ = PropBase::AddActionTo_OnActivePropEvent([self] {
    if (self) self->IHidePropBuild();
  });
}

void GatherBuildCollider::IHidePropBuild() {
  if (engine::GameObject* g = propBuildObject_.get()) g->SetActive(false);
}

void GatherBuildCollider::OnDestroy() {
  // An id of 0 means there is no subscription to remove.
  if (handlerId_) PropBase::DeleteActionTo_OnActivePropEvent(handlerId_);
  handlerId_ = 0;
}

WF_REGISTER_COMPONENT(GatherBuildCollider);

}  // namespace Wreckfall::Environment::Obstacles
