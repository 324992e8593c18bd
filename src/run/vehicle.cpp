/*
 * Takes the vehicle from set-up to push. Setup gathers the pieces and poses and selects one pose;
 * SwitchPose then rebuilds all that depends on it: the ejector, both body lists and the figure.
 * NextPushable and PrevPushable step through the pushable bodies and roll over into the
 * neighbouring pose. Push releases the bodies and applies the force, either in one go or by
 * leaving a share for each FixedUpdate.
 */
#include "run/vehicle.h"

#include "engine/core/component_contract.h"
#include <cmath>

#include "camera/push_indicator.h"
#include "character/body.h"
#include "character/body_part.h"
#include "character/skins/skin_manager.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "framework/scheduler/l_watcher.h"
#include "framework/settings/contemplator.h"
#include "run/game_config.h"
#include "run/pose_ejector.h"
#include "run/vehicle_part.h"

namespace Wreckfall::Character {

void Vehicle::Serialize(engine::Archive& a) {
  a.Field("pushingDuration", pushingDuration);
  a.Field("minForce", minForce);
  a.Field("maxForce", maxForce);
}

PoseEjector* Vehicle::currentPoseEjector() const { return currentPoseEjector_.get(); }

void Vehicle::Start() { Setup(); }

void Vehicle::Setup() {
  // Push may have run the set-up before Start does. A second pass would select the default pose
  // again and freeze bodies that the push has released.
  if (setUp_) return;
  setUp_ = true;
  for (auto* j : gameObject()->GetComponentsInChildren<engine::Joint2D>(false))
    j->SetAutoConfigureConnectedAnchor(false);
  parts.clear();
  if (engine::GameObject* holder = gameObject()->FindChild("VehicleParts", true)) {
    for (engine::Transform* c : holder->transform().children()) {
      engine::GameObject* g = c->gameObject();
      // A piece whose object has no VehiclePart gets one here, so parts holds an entry for every
      // child of the holder.
      VehiclePart* p = g->GetComponent<VehiclePart>();
      parts.push_back(p ? p : g->AddComponent<VehiclePart>());
    }
  }
  poses.clear();
  poseIndex = 0;
  if (engine::GameObject* holder = gameObject()->FindChild("Poses", true)) {
    int i = 0;
    for (engine::Transform* c : holder->transform().children()) {
      poses.push_back(c->gameObject());
      // Without a pose of this name the index stays 0.
      if (c->gameObject()->name() == "default") poseIndex = i;
      ++i;
    }
  }
  // Switching all poses off first leaves just the selected one active, whatever state the template
  // had them in.
  for (auto& p : poses)
    if (p) p->SetActive(false);
  SwitchPose(poseIndex);
  PlaceArrow();
}

void Vehicle::SwitchPose(int index) {
  engine::GameObject* next = index >= 0 && index < static_cast<int>(poses.size()) ? poses[index].get() : nullptr;
  Vorlo::Contemplator::I("Selecting pose index " + std::to_string(index), next ? next->name() : std::string("-"));
  // An index out of range changes nothing; a valid index whose pose object is gone goes on with
  // next null.
  if (index < 0 || index >= static_cast<int>(poses.size())) return;
  // The old pose goes off before the new one comes on. Setup calls this with index equal to
  // poseIndex, and the reverse order would leave that pose inactive.
  if (poseIndex >= 0 && poseIndex < static_cast<int>(poses.size()))
    if (engine::GameObject* old = poses[poseIndex].get()) old->SetActive(false);
  poseIndex = index;
  if (next) next->SetActive(true);
  currentPoseEjector_ = next ? next->GetComponent<PoseEjector>() : nullptr;

  // Push releases just the bodies in this list, so it has to be gathered anew after each switch.
  rigidbody2Ds.clear();
  for (auto* rb : gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(false)) {
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    rigidbody2Ds.push_back(rb);
  }
  pushableRigidbodies.clear();
  // The order of this visit is the order in which the player steps through the push targets. The
  // vehicle's own object is left out even if it carries the tag.
  gameObject()->VisitBreadthFirst(false, [&](engine::GameObject* g) {
    if (g != gameObject() && g->CompareTag(TagManager::PushablePart))
      if (auto* rb = g->GetComponent<engine::Rigidbody2D>()) pushableRigidbodies.push_back(rb);
    return false;
  });
  // When no tagged object has a rigid body, the pose's "vertebra_2" becomes the only push target.
  if (pushableRigidbodies.empty() && next) {
    engine::GameObject* center = nullptr;
    next->VisitBreadthFirst(false, [&](engine::GameObject* g) {
      if (g != next && g->name() == "vertebra_2") center = g;
      return center != nullptr;
    });
    if (center)
      if (auto* rb = center->GetComponent<engine::Rigidbody2D>()) pushableRigidbodies.push_back(rb);
  }
  Vorlo::Contemplator::I("Creating body");
  body_ = BodyModule::Body::Create(next);
  Vorlo::Contemplator::I("Updating skin");
  Vorlo::LWatcher::ScheduleNextFrame([] { BodyModule::SkinManager::UpdateSkin(); });
}

void Vehicle::NextPushable() {
  if (pushing || poses.empty()) return;
  ++pushableIndex;
  // With 3 poses and 2 pushables here, a step from pushable 1 of pose 2 gives 2, which is past the
  // end, so pose (2 + 1) % 3 = 0 opens at its pushable 0.
  if (pushableIndex >= static_cast<int>(pushableRigidbodies.size())) {
    SwitchPose((poseIndex + 1) % static_cast<int>(poses.size()));
    pushableIndex = 0;
  }
  PlaceArrow();
}

void Vehicle::PrevPushable() {
  if (pushing || poses.empty()) return;
  --pushableIndex;
  if (pushableIndex < 0) {
    int n = static_cast<int>(poses.size());
    // Adding n keeps the remainder from going negative: from pose 0 of 3 this gives (0 + 3 - 1) %
    // 3 = 2.
    SwitchPose((poseIndex + n - 1) % n);
    // Must follow SwitchPose, which has just refilled the list. An empty list gives -1; PlaceArrow
    // ignores that, and the next step in either direction switches pose again.
    pushableIndex = static_cast<int>(pushableRigidbodies.size()) - 1;
  }
  PlaceArrow();
}

void Vehicle::PlaceArrow() {
  auto* arrow = Cinematography::PushIndicator::instance();
  if (!arrow || pushableRigidbodies.empty() || pushableIndex < 0 ||
      pushableIndex >= static_cast<int>(pushableRigidbodies.size()))
    return;
  engine::Rigidbody2D* c = pushableRigidbodies[pushableIndex].get();
  if (!c) return;
  engine::GameObject* g = c->gameObject();
  // A body part, or an object without children, is handed over as a transform; for other objects
  // the arrow is set to the position of the first child.
  if (g->GetComponent<BodyModule::BodyPart>()) arrow->PointTo(&g->transform());
  else if (g->transform().childCount() > 0) arrow->SetArrowTo(g->transform().GetChild(0)->position().xy());
  else arrow->PointTo(&g->transform());
}

engine::Rigidbody2D* Vehicle::pushTarget() const {
  if (pushableRigidbodies.empty()) return nullptr;
  int n = static_cast<int>(pushableRigidbodies.size());
  // Folds an index outside the list back into it, as SwitchPose leaves pushableIndex alone: with n
  // = 3, 4 becomes 1 and -1 becomes ((-1) + 3) % 3 = 2.
  return pushableRigidbodies[((pushableIndex % n) + n) % n].get();
}

void Vehicle::Push(float normalizedForce) {
  Setup();
  // Has to come before the force, because a kinematic body does not react to forces.
  for (auto& w : rigidbody2Ds)
    if (auto* rb = w.get()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  // Linear between the two ends: with x running from 100 to 500, a meter value of 0.25 gives 100 +
  // 400 × 0.25 = 200.
  pushingForce = minForce + (maxForce - minForce) * normalizedForce;
  engine::Rigidbody2D* target = pushTarget();
  pushTarget_ = target;
  float step = engine::Time::fixedDeltaTime();
  // A duration of one step or less, including the unset -1, gives the whole force in a single
  // application.
  if (pushingDuration <= step) {
    if (target) {
      target->AddForce(pushingForce.xy(), engine::ForceMode2D::Force);
      ++pushApplications;
    }
  } else {
    // Each step gets its share: a force of 1000 over 0.5 s at a step of 0.02 s becomes 40, and 25
    // steps add up to 1000 again.
    pushingForce = pushingForce / pushingDuration * step;
    pushing = true;
    // The push lasts pushingDuration of scaled time, one application per physics step: counting the
    // steps' own lengths keeps the whole impulse when slow motion shortens the step mid-push.
    pushedTime_ = 0;
  }
  if (body_) {
    // The delayed call holds the figure weakly: if it has been replaced and released by then, no
    // routine starts.
    std::weak_ptr<BodyModule::Body> weak = body_;
    Vorlo::LWatcher::Schedule(
        [weak] {
          if (auto b = weak.lock()) Vorlo::LWatcher::StartLocalCoroutine(b->WaitForBodyToStop());
        },
        1.0f);
  }
  if (auto* arrow = Cinematography::PushIndicator::instance()) arrow->DisableArrow();
}

void Vehicle::FixedUpdate() {
  if (!pushing) return;
  if (engine::Rigidbody2D* t = pushTarget_.get()) {
    t->AddForce(pushingForce.xy(), engine::ForceMode2D::Force);
    ++pushApplications;
  }
  // Time is counted even when the target is gone, so the push still ends and pushing does not stay
  // set.
  float step = engine::Time::fixedDeltaTime();
  pushedTime_ += step;
  // A thousandth of a step absorbs the rounding of the summed steps (0.5 s at 0.02 s is 25 steps).
  if (pushedTime_ >= pushingDuration - step * 1e-3f) pushing = false;
}

bool Vehicle::IsVehicleEjectable() const {
  PoseEjector* e = currentPoseEjector();
  return e && e->IsEjectable();
}

WF_REGISTER_COMPONENT(Vehicle);
WF_COMPONENT_CHILDREN(Vehicle, "Poses", "VehicleParts");

}  // namespace Wreckfall::Character
