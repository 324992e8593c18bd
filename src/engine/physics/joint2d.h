// Joints between the rigid body of the joint's object and a connected body (or the world when none).
// Anchors are in the local space of their objects (scale applies); a connected anchor without a
// connected body is a world point.
//
// Breaking: after each step a joint whose reaction force exceeds breakForce (or whose reaction torque
// exceeds breakTorque) is broken: it leaves the world, the OnJointBreak2D hook of its object runs once
// with the joint, the joint component is disabled and then destroyed at the end of the frame.
#pragma once
#include <limits>

#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"

class b2Body;
class b2Joint;

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

class Joint2D : public Component {
 public:
  static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();
  ~Joint2D() override;

  Rigidbody2D* attachedRigidbody() const;
  // nullptr: the joint holds its body to the world.
  Rigidbody2D* connectedBody() const;
  void SetConnectedBody(Rigidbody2D* body);

  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 a) { anchor_ = a; Rebuild(); }
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 a) { connectedAnchor_ = a; Rebuild(); }
  // While on, the connected anchor is worked out (whenever the joint enters the world) as the point
  // that coincides with the anchor. Turning it off keeps the value found last.
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on) { autoConfigure_ = on; }
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on) { enableCollision_ = on; Rebuild(); }

  float breakForce() const { return breakForce_; }
  void SetBreakForce(float f);
  float breakTorque() const { return breakTorque_; }
  void SetBreakTorque(float t);
  bool broken() const { return broken_; }

  // The joint's reaction at the last step (force in newtons, torque in newton metres).
  Vec2 reactionForce() const;
  float reactionTorque() const;
  bool inWorld() const { return joint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Serialize(Archive& archive) override;

  // Engine internals (physics module only).
  void Rebuild();
  // Into a fresh world: the joint is made again with the anchors and reference angle it was made with,
  // not ones worked out from where its bodies are now.
  void Rejoin();
  void Release();
  void Break();
  void OnJointLost();  // a body it held was destroyed
  void DetachFromWorld();
  bool breakable() const { return breakForce_ < kUnbreakable || breakTorque_ < kUnbreakable; }
  b2Joint* b2joint() const { return joint_; }
  uint64_t serial() const { return serial_; }  // when it entered the world
  int worldIndex = -1;

 protected:
  Joint2D() = default;
  struct Frame {
    b2Body* bodyA;  // connected body (or the world's ground)
    b2Body* bodyB;  // own body
    Vec2 localAnchorA, localAnchorB;
    float referenceAngle;  // radians, bodyB − bodyA at creation
  };
  virtual b2Joint* Create(PhysicsWorld& world, const Frame& frame) = 0;
  virtual void SerializeJoint(Archive& archive) {}
  b2Joint* joint_ = nullptr;

 private:
  Rigidbody2D* OwnBody() const;
  void Join(bool keepFrame);

  ObjectRef connected_;
  Vec2 anchor_, connectedAnchor_;
  bool autoConfigure_ = true, enableCollision_ = false;
  float breakForce_ = kUnbreakable, breakTorque_ = kUnbreakable;
  PhysicsWorld* world_ = nullptr;
  bool active_ = false, broken_ = false, warned_ = false;
  Vec2 lastForce_;
  float lastTorque_ = 0;
  uint64_t serial_ = 0;
  bool made_ = false;  // madeFrame_ holds the anchors and angle of the joint in the world
  Frame madeFrame_{};
};

struct JointAngleLimits2D {
  float min = 0, max = 0;  // degrees
};
struct JointMotor2D {
  float motorSpeed = 0;          // degrees per second
  float maxMotorTorque = 10000;  // newton metres
};

// A pin: the bodies turn about the anchor. The joint angle is the own body's rotation minus the
// connected body's rotation minus referenceAngle (0 unless set), so limits are measured from the
// bodies' relative rotation itself rather than from the pose at creation; content that wants limits
// around a rest pose shifts them by that pose.
class HingeJoint2D : public Joint2D {
 public:
  WF_COMPONENT_NAME(HingeJoint2D)
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D l);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D m);
  float referenceAngle() const { return referenceAngle_; }
  void SetReferenceAngle(float degrees) { referenceAngle_ = degrees; Rebuild(); }
  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second

 protected:
  b2Joint* Create(PhysicsWorld& world, const Frame& frame) override;
  void SerializeJoint(Archive& archive) override;

 private:
  bool useLimits_ = false, useMotor_ = false;
  JointAngleLimits2D limits_;
  JointMotor2D motor_;
  float referenceAngle_ = 0;
};

// Holds the two bodies in the relative pose they had when the joint entered the world. With a
// frequency above 0 the hold is springy.
class FixedJoint2D : public Joint2D {
 public:
  WF_COMPONENT_NAME(FixedJoint2D)
  float frequency() const { return frequency_; }
  void SetFrequency(float hz) { frequency_ = hz; Rebuild(); }
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float r) { dampingRatio_ = r; Rebuild(); }

 protected:
  b2Joint* Create(PhysicsWorld& world, const Frame& frame) override;
  void SerializeJoint(Archive& archive) override;

 private:
  float frequency_ = 0, dampingRatio_ = 0;
};

}  // namespace engine
