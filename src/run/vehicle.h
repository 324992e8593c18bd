// The vehicle a figure rides at the start of a run: its poses (each a complete figure; exactly one is
// active and is the run's body), its breakable pieces, and the push. Everything stays frozen (kinematic)
// until the push, which applies the meter's force to the selected pushable part, at once or spread over
// pushingDuration.
//
// Template fields: "pushingDuration" (seconds; -1 unset), "minForce", "maxForce" (force at meter 0 and 1).
// Content layout: "Poses" (its children are the poses, "default" first), optional "VehicleParts" (its
// children are the breakable pieces), "GroundStartPoint", parts tagged "PushablePart".
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall::Character {

namespace BodyModule {
class Body;
}
class PoseEjector;
class VehiclePart;

class Vehicle : public engine::Component {
 public:
  WF_COMPONENT_NAME(Vehicle)

  float pushingDuration = -1;
  engine::Vec3 minForce{};
  engine::Vec3 maxForce{};

  std::vector<engine::Weak<engine::GameObject>> poses;
  PoseEjector* currentPoseEjector() const;
  int poseIndex = 0;
  std::vector<engine::Weak<engine::Rigidbody2D>> rigidbody2Ds;
  std::vector<engine::Weak<engine::Rigidbody2D>> pushableRigidbodies;
  int pushableIndex = 0;
  std::vector<VehiclePart*> parts;
  // The active pose's figure (shared so that routines watching it outlive a pose switch safely).
  const std::shared_ptr<BodyModule::Body>& body() const { return body_; }
  bool pushing = false;
  engine::Vec3 pushingForce{};
  // Force applications of the push so far (a single push is one; a spread push one per physics step).
  int pushApplications = 0;

  void Push(float normalizedForce);
  void NextPushable();
  void PrevPushable();
  void SwitchPose(int index);
  bool IsVehicleEjectable() const;
  engine::Rigidbody2D* pushTarget() const;
  // The first-frame set-up (also run on demand by Push when the first frame has not come yet).
  void Setup();

  void Start() override;
  void FixedUpdate() override;
  void Serialize(engine::Archive& archive) override;

 private:
  void PlaceArrow();
  engine::Weak<PoseEjector> currentPoseEjector_;
  std::shared_ptr<BodyModule::Body> body_;
  engine::Weak<engine::Rigidbody2D> pushTarget_;
  float pushedTime_ = 0;  // scaled time pushed so far
  bool setUp_ = false;
};

}  // namespace Wreckfall::Character
