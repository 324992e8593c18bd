/*
 * Small components that each apply one setting when their scene object starts: waking children,
 * keeping the screen on, or setting the frame rate.
 */
#include "ui/scene_helpers.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"

namespace Wreckfall::UI {

void ChildrenActivator::Start() {
  // A copy: waking a child may add objects under this one.
  std::vector<engine::Transform*> children = transform().children();
  // Only direct children are switched on; deeper objects keep their own active flag.
  for (engine::Transform* c : children) c->gameObject()->SetActive(true);
}

void ScreenTimeoutRemover::Start() { engine::Device::SetNeverSleep(true); }

void FramerateTargeter::Start() {
  // A target of 1 or less leaves the frame rate as it stands.
  if (targetFramerate > 1) engine::Time::SetTargetFrameRate(targetFramerate);
}

void FramerateTargeter::Serialize(engine::Archive& a) { a.Field("targetFramerate", targetFramerate); }

WF_REGISTER_COMPONENT(ChildrenActivator);
WF_REGISTER_COMPONENT(ScreenTimeoutRemover);
WF_REGISTER_COMPONENT(FramerateTargeter);

}  // namespace Wreckfall::UI
