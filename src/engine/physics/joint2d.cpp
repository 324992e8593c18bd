/*
 * Joint components are tied here to Box2D joints between their own object's body and a connected
 * body, or the world's ground body when none is set. Join does the work: it releases the old
 * joint, finds both bodies, works out or reuses the anchors and has the subclass create the joint.
 * Enabling, loading and a new connected body measure the frame afresh through Rebuild, while
 * Rejoin restores the frame of the joint made before. Hinge setters also write to the live joint,
 * so they need no rebuild.
 */
#include "engine/physics/joint2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

WF_REGISTER_COMPONENT(HingeJoint2D);
WF_REGISTER_COMPONENT(FixedJoint2D);

namespace {
// Body space is unscaled: an anchor in object space becomes scale × anchor.
Vec2 ScaledAnchor(const Transform& t, Vec2 a) {
  Vec3 s = t.lossyScale();
  return {a.x * s.x, a.y * s.y};
}
}  // namespace

Joint2D::~Joint2D() { Release(); }

Rigidbody2D* Joint2D::OwnBody() const { return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr; }
Rigidbody2D* Joint2D::attachedRigidbody() const { return OwnBody(); }
// The reference holds the object, so the body component is looked up on each call.
Rigidbody2D* Joint2D::connectedBody() const { return connected_.Get<Rigidbody2D>(); }
void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connected_.object = body ? body->gameObject() : nullptr;
  Rebuild();
}

// NaN is taken as no limit.
void Joint2D::SetBreakForce(float f) { breakForce_ = std::isnan(f) ? kUnbreakable : f; }
void Joint2D::SetBreakTorque(float t) { breakTorque_ = std::isnan(t) ? kUnbreakable : t; }

// Box2D stores impulses, and the inverse of the last time step turns them into a force. With no
// joint, the value saved by Break is returned.
Vec2 Joint2D::reactionForce() const {
  if (!joint_ || !world_) return lastForce_;
  return V2(joint_->GetReactionForce(world_->lastInvDt()));
}
float Joint2D::reactionTorque() const {
  if (!joint_ || !world_) return lastTorque_;
  return joint_->GetReactionTorque(world_->lastInvDt());
}

void Joint2D::Rebuild() { Join(false); }
// made_ is read for the argument before Join clears it. Reusing the frame keeps the original
// relation between the bodies even if they have drifted since; a joint that was not made before is
// measured as in Rebuild.
void Joint2D::Rejoin() { Join(made_); }

void Joint2D::Join(bool keepFrame) {
  Release();
  made_ = false;
  if (!active_ || broken_) return;
  Rigidbody2D* own = OwnBody();
  if (!own) {
    if (!warned_) Log::Warning(std::string(typeName()) + " on '" + gameObject()->name() + "' needs a Rigidbody2D");
    warned_ = true;
    return;
  }
  b2Body* bodyB = own->EnsureBody();
  PhysicsWorld* w = own->world();
  if (!bodyB || !w || w->stepping()) return;
  Rigidbody2D* other = connectedBody();
  b2Body* bodyA = nullptr;
  if (other) {
    bodyA = other->EnsureBody();
    // Box2D cannot join bodies of two worlds, so this ends in the warning below, as does a body
    // connected to itself.
    if (other->world() != w) bodyA = nullptr;
  } else {
    bodyA = w->ground();
  }
  if (!bodyA || bodyA == bodyB) {
    if (!warned_) Log::Warning(std::string(typeName()) + " on '" + gameObject()->name() + "' has no body to connect to");
    warned_ = true;
    return;
  }
  // The saved anchors and angle carry over, but the body pointers are always the current ones, as
  // the bodies may have been made anew.
  Frame f = madeFrame_;
  f.bodyA = bodyA;
  f.bodyB = bodyB;
  world_ = w;
  if (keepFrame) {
    joint_ = Create(*w, f);
    if (!joint_) return;
    made_ = true;
    serial_ = NextCreationSerial();
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    w->Add(this);
    return;
  }
  const Transform& ot = own->transform();
  f.localAnchorB = ScaledAnchor(ot, anchor_);
  const float ownRot = ot.rotation();
  // Places the connected anchor where the own anchor is now. With no scale or rotation, an own
  // body at (3, 0) with anchor (0, 1) gives the world point (3, 1); for another body at (1, 0)
  // that is (2, 1), and with the ground it stays (3, 1).
  if (autoConfigure_) {
    Vec2 worldAnchor = ot.position().xy() + Vec2::Rotate(f.localAnchorB, ownRot);
    connectedAnchor_ = other ? other->transform().InverseTransformPoint(Vec3(worldAnchor)).xy() : worldAnchor;
  }
  float otherRot = 0;
  if (other) {
    const Transform& ct = other->transform();
    // The connected anchor is in the other object's scaled space, while Box2D's bodies have no
    // scale.
    f.localAnchorA = ScaledAnchor(ct, connectedAnchor_);
    otherRot = ct.rotation();
  } else {
    f.localAnchorA = connectedAnchor_;
  }
  // The angle between the bodies at joining, in radians: 30 degrees against 10 gives 20 degrees,
  // about 0.349. The fixed joint holds this angle; the hinge uses its own setting.
  f.referenceAngle = (ownRot - otherRot) * kDeg2Rad;
  joint_ = Create(*w, f);
  if (!joint_) return;
  made_ = true;
  madeFrame_ = f;
  serial_ = NextCreationSerial();
  joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  w->Add(this);
}

// made_ and madeFrame_ stay untouched, so Rejoin can still restore the joint afterwards. A second
// call does nothing.
void Joint2D::Release() {
  if (joint_ && world_) {
    world_->Remove(this);
    b2Joint* j = joint_;
    joint_ = nullptr;
    world_->world().DestroyJoint(j);
  }
  joint_ = nullptr;
}

// Box2D destroys a body's joints along with the body, so here the pointer is only dropped, not
// destroyed again.
void Joint2D::OnJointLost() {
  if (world_) world_->Remove(this);
  joint_ = nullptr;
}

void Joint2D::DetachFromWorld() {
  joint_ = nullptr;
  world_ = nullptr;
  worldIndex = -1;
}

// The reaction is read first, since it cannot be had once the joint is released. broken_ is set
// before the callback runs, so a Rebuild from there cannot bring the joint back.
void Joint2D::Break() {
  if (broken_ || !joint_) return;
  lastForce_ = reactionForce();
  lastTorque_ = reactionTorque();
  broken_ = true;
  Release();
  // The callback may delete this component, so the token is taken beforehand and checked before
  // any member is used again.
  auto token = lifeToken();
  if (GameObject* g = gameObject()) g->DispatchJointBreak(this);
  if (!*token) return;
  SetEnabled(false);
  Destroy(this);
}

void Joint2D::OnEnable() {
  active_ = true;
  Rebuild();
}
void Joint2D::OnDisable() {
  active_ = false;
  Release();
}
void Joint2D::OnDestroy() {
  active_ = false;
  Release();
}

void Joint2D::Serialize(Archive& ar) {
  ar.Field("connectedBody", connected_);
  ar.Field("anchor", anchor_);
  ar.Field("connectedAnchor", connectedAnchor_);
  ar.Field("autoConfigureConnectedAnchor", autoConfigure_);
  ar.Field("enableCollision", enableCollision_);
  // Unbreakable travels as −1 (JSON has no infinity).
  float bf = breakForce_ < kUnbreakable ? breakForce_ : -1, bt = breakTorque_ < kUnbreakable ? breakTorque_ : -1;
  ar.Field("breakForce", bf);
  ar.Field("breakTorque", bt);
  if (ar.reading()) {
    breakForce_ = bf < 0 ? kUnbreakable : bf;
    breakTorque_ = bt < 0 ? kUnbreakable : bt;
  }
  SerializeJoint(ar);
  // Waits for SerializeJoint, so the new joint has the subclass's values as well.
  if (ar.reading() && active_) Rebuild();
}

// ---- hinge ---------------------------------------------------------------------------------------

static void FillCommon(b2JointDef& d, const Joint2D& j, b2Body* a, b2Body* b) {
  d.bodyA = a;
  d.bodyB = b;
  d.collideConnected = j.enableCollision();
}

b2Joint* HingeJoint2D::Create(PhysicsWorld& w, const Frame& f) {
  b2RevoluteJointDef d;
  FillCommon(d, *this, f.bodyA, f.bodyB);
  d.localAnchorA = B2(f.localAnchorA);
  d.localAnchorB = B2(f.localAnchorB);
  // The hinge angle is counted from this setting, not from the pose at joining: with reference 0,
  // bodies at 30 and 10 degrees start at a joint angle of 20.
  d.referenceAngle = referenceAngle_ * kDeg2Rad;
  d.enableLimit = useLimits_;
  // Limits may come in either order: min 30 and max −10 become lower −10 and upper 30.
  d.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
  d.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
  d.enableMotor = useMotor_;
  d.motorSpeed = motor_.motorSpeed * kDeg2Rad;
  d.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
  return w.world().CreateJoint(&d);
}

// The field serves the next Create and the call updates the joint in use. The cast holds because
// this class's Create makes only revolute joints.
void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) j->EnableLimit(on);
}
void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
  // One non-finite limit rejects the pair, leaving the old limits in force.
  if (!std::isfinite(l.min) || !std::isfinite(l.max)) return;
  limits_ = l;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_))
    j->SetLimits(std::min(l.min, l.max) * kDeg2Rad, std::max(l.min, l.max) * kDeg2Rad);
}
void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) j->EnableMotor(on);
}
void HingeJoint2D::SetMotor(JointMotor2D m) {
  if (!std::isfinite(m.motorSpeed) || !std::isfinite(m.maxMotorTorque)) return;
  motor_ = m;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) {
    j->SetMotorSpeed(m.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(std::max(0.0f, m.maxMotorTorque));
  }
}
float HingeJoint2D::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  return j ? j->GetJointAngle() * kRad2Deg : 0;
}
float HingeJoint2D::jointSpeed() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  return j ? j->GetJointSpeed() * kRad2Deg : 0;
}

void HingeJoint2D::SerializeJoint(Archive& ar) {
  ar.Field("useLimits", useLimits_);
  ar.Field("lowerAngle", limits_.min);
  ar.Field("upperAngle", limits_.max);
  ar.Field("useMotor", useMotor_);
  ar.Field("motorSpeed", motor_.motorSpeed);
  ar.Field("maxMotorTorque", motor_.maxMotorTorque);
  ar.Field("referenceAngle", referenceAngle_);
}

// ---- fixed ---------------------------------------------------------------------------------------

b2Joint* FixedJoint2D::Create(PhysicsWorld& w, const Frame& f) {
  b2WeldJointDef d;
  FillCommon(d, *this, f.bodyA, f.bodyB);
  d.localAnchorA = B2(f.localAnchorA);
  d.localAnchorB = B2(f.localAnchorB);
  d.referenceAngle = f.referenceAngle;
  // Zero frequency leaves the stiffness at 0, which Box2D treats as a rigid weld. Otherwise the
  // frequency and damping ratio become a rotational spring that depends on both bodies' inertia,
  // so both must exist by now.
  if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, std::max(0.0f, dampingRatio_), f.bodyA, f.bodyB);
  return w.world().CreateJoint(&d);
}

void FixedJoint2D::SerializeJoint(Archive& ar) {
  ar.Field("frequency", frequency_);
  ar.Field("dampingRatio", dampingRatio_);
}

}  // namespace engine
