/*
 * Collects the joints under the pose once, at Start or on the first query, and lists apart those
 * that tie it to a body outside. A joint that breaks by itself is taken off that list; Eject
 * disables the ones left, drops the list and applies the force. Both paths end by having the HUD
 * update its eject button.
 */
#include "run/pose_ejector.h"

#include "engine/core/component_contract.h"
#include "character/body_part.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "framework/settings/contemplator.h"
#include "ui/ui_game_play_manager.h"

namespace Wreckfall::Character {
namespace {
void RefreshEjectButton() {
  if (auto* hud = UI::UIGamePlayManager::instance()) hud->SetEjectBt();
}
}  // namespace

void PoseEjector::Serialize(engine::Archive& a) {
  a.Field("ejectForce", ejectForce);
  a.Field("pushEjectForceTo", pushEjectForceTo);
  a.Field("relativeTo", relativeTo);
}

void PoseEjector::Start() { Setup(); }

void PoseEjector::Setup() {
  if (setUp_) return;
  setUp_ = true;
  joints.clear();
  outsideJoints.emplace();
  // The break listeners hold the ejector weakly, so a joint that breaks after the ejector is gone
  // does nothing.
  engine::Weak<PoseEjector> self(this);
  for (engine::Joint2D* j : gameObject()->GetComponentsInChildren<engine::Joint2D>(false)) {
    joints.push_back(j);
    engine::Rigidbody2D* other = j->connectedBody();
    // A joint without a connected body, or with one inside the pose, does not hold the figure to
    // the vehicle and stays out of outsideJoints.
    if (!other || other->transform().IsChildOf(&transform())) continue;
    outsideJoints->push_back(j);
    if (auto* part = j->gameObject()->GetComponent<BodyModule::BodyPart>())
      part->onJointBreak.Add([self](engine::Joint2D* broken) {
        if (self) self->RefreshJoints(broken);
      });
  }
  Vorlo::Contemplator::I("Joints found: " + std::to_string(joints.size()) +
                         "; Outside Joints found: " + std::to_string(outsideJoints->size()));
}

void PoseEjector::RefreshJoints(engine::Joint2D* joint) {
  // Entries whose joint no longer exists are swept out along with the broken one.
  if (outsideJoints) std::erase_if(*outsideJoints, [joint](const engine::Weak<engine::Joint2D>& w) {
      return !w || w.get() == joint;
    });
  RefreshEjectButton();
}

bool PoseEjector::IsEjectable() {
  Setup();
  return outsideJoints && !outsideJoints->empty();
}

void PoseEjector::Eject() {
  Setup();
  if (!outsideJoints || outsideJoints->empty()) return;
  for (auto& w : *outsideJoints)
    if (engine::Joint2D* j = w.get()) j->SetEnabled(false);
  // Setup does not fill the list again because setUp_ stays true, so a second Eject returns early.
  outsideJoints.reset();
  engine::Rigidbody2D* target = pushEjectForceTo.Get<engine::Rigidbody2D>();
  if (!target)
    if (engine::GameObject* c = gameObject()->FindChild("vertebra_2", true))
      target = c->GetComponent<engine::Rigidbody2D>();
  if (engine::GameObject* frame = relativeTo.get()) {
    // The result overwrites the ejectForce field; this happens once at most, as the code runs only
    // on the one ejection.
    engine::Vec2 w = frame->transform().TransformVector(ejectForce.xy());
    ejectForce = {w.x, w.y, ejectForce.z};
  }
  if (target) target->AddForce(ejectForce.xy(), engine::ForceMode2D::Force);
  RefreshEjectButton();
}

WF_REGISTER_COMPONENT(PoseEjector);
WF_COMPONENT_CHILDREN(PoseEjector, "vertebra_2");

}  // namespace Wreckfall::Character
