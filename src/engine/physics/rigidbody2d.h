// A rigid body: the object (with its colliders and those of child objects that have no body of their own)
// moves under the physics world. Angles are degrees and angular velocities degrees per second at this API.
//
// The body follows its transform both ways: after each step physics writes the pose into the transform;
// before each step a transform moved by code (teleport, re-parenting, a moved ancestor) moves the body.
// A resting kinematic body (no velocity, no pending move) takes its pose from its transform only, so one
// placed under a moving body rides along with it.
//
// Defaults: dynamic, mass 1, gravity scale 1, drag 0, angular drag 0.05, simulated, discrete detection.
// The body leaves the world while its object is inactive (or the component disabled, or not simulated)
// and keeps its velocity meanwhile.
#pragma once
#include <box2d/b2_math.h>

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/physics/physics_material.h"

class b2Body;

namespace engine {

class Collider2D;
class Joint2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

class Rigidbody2D : public Component {
 public:
  WF_COMPONENT_NAME(Rigidbody2D)
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  // Switching keeps the velocities (a static body has none); forces pending on the body are dropped.
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  // true: kinematic; false: dynamic.
  void SetIsKinematic(bool kinematic);

  // The body's mass; colliders' densities only shape its distribution, unless useAutoMass.
  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool on);
  float inertia() const;
  Vec2 centerOfMass() const;       // local to the body
  Vec2 worldCenterOfMass() const;

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);
  // A body that is not simulated takes no part in the world (no contacts, no queries), keeping its state.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D m);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  // The body's pose (its transform after each step). Setting it teleports the body and its transform.
  Vec2 position() const;
  float rotation() const;  // degrees, not wrapped
  void SetPosition(Vec2 p);
  void SetRotation(float degrees);
  // Moves a (usually kinematic) body to the pose during the next step, through velocity, so that what
  // it touches is carried along. The velocity the body had is restored after that step.
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // Conversions between world space and the body's own space (no scale).
  Vec2 GetPoint(Vec2 worldPoint) const;
  Vec2 GetRelativePoint(Vec2 localPoint) const;
  Vec2 GetVector(Vec2 worldVector) const;
  Vec2 GetRelativeVector(Vec2 localVector) const;
  Vec2 GetPointVelocity(Vec2 worldPoint) const;

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  // Colliders without a material of their own use the body's.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);

  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
  // True once the numeric guard froze this body (non-finite or absurd position or velocity).
  bool frozenByGuard() const { return guardTripped_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Serialize(Archive& archive) override;

  // Engine internals (physics module only).
  b2Body* EnsureBody();
  b2Body* body() const { return body_; }
  PhysicsWorld* world() const { return world_; }
  void ReapplyMass();
  void AttachCollider(Collider2D* c);
  void DetachCollider(Collider2D* c);
  void PreStep(float dt);
  void PostStep();
  void DetachFromWorld();  // the world is going away
  // Whether code moved the transform since the body last took its pose; a rebuilt world's body is made
  // at the old body's pose, so the move is handed on to the next step as it would have been.
  struct PoseSync {
    uint32_t version;
    bool changed;
  };
  PoseSync poseSync() const;
  void RestorePoseSync(PoseSync s);
  // Forces added since the last step (the body's own accumulators cannot be read), for a rebuilt world.
  void ReapplyPendingForces();
  int depth() const { return depth_; }
  uint64_t serial() const { return serial_; }
  int worldIndex = -1;

 private:
  void Teleport(Vec2 p, float degrees);
  void ApplyEnabled();
  void Freeze(const char* what);
  int ComputeDepth() const;

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float gravityScale_ = 1, drag_ = 0, angularDrag_ = 0.05f;
  bool freezeRotation_ = false, simulated_ = true;
  CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
  Vec2 velocity_;             // kept while no body exists
  float angularVelocity_ = 0;
  std::shared_ptr<PhysicsMaterial2D> material_;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  bool active_ = false;       // between OnEnable and OnDisable
  bool guardTripped_ = false;
  bool nested_ = false;       // an ancestor object has a rigid body
  int depth_ = 0;
  uint64_t serial_ = 0;
  uint32_t syncedVersion_ = 0;
  // Pending MovePosition / MoveRotation and the velocity to restore after the step.
  bool hasMovePos_ = false, hasMoveRot_ = false, moving_ = false, writeBack_ = false, written_ = false;
  Vec2 movePos_, savedVelocity_;
  b2Vec2 pendingForce_{0, 0};
  float pendingTorque_ = 0;
  float moveRot_ = 0, savedAngular_ = 0;
};

}  // namespace engine
