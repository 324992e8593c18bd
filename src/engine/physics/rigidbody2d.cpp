/*
 * Ties a body component to one Box2D body and keeps its pose, speed, mass and settings in step
 * with the component's fields. The fields hold the values while there is no body; EnsureBody
 * builds one from them, and DetachFromWorld saves the live velocities back so that the next body
 * starts with them. Around each step, PreStep pushes transforms moved by code into the body and
 * turns move requests into velocities, and PostStep writes the simulated pose back. syncedVersion_
 * links the two: a transform version that differs from it counts as a move by code. Body creation,
 * enabling and teleporting are skipped while the world steps.
 */
#include "engine/physics/rigidbody2d.h"

#include <cmath>
#include <string>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics_world.h"

namespace engine {

WF_REGISTER_COMPONENT(Rigidbody2D);
// Templates may spell it with a capital B.
static const bool wf_registered_RigidBody2D = ::engine::ComponentRegistry::Register(
    "RigidBody2D", [](GameObject& g) -> Component* { return g.AddComponent<Rigidbody2D>(); });

namespace {
// Limits that PostStep checks per axis for position and speed; a value exactly on a limit still
// passes, anything beyond it gets the body frozen.
constexpr float kMaxPosition = 1e5f, kMaxSpeed = 1e4f, kMaxAngularSpeed = 1e6f;  // rad/s for the last

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(float f) { return std::isfinite(f); }
// True means the caller must give up: the value was not finite, a warning has been logged, and
// nothing may reach Box2D, where one NaN would spread through the solver.
bool BadInput(bool ok, const Rigidbody2D* rb, const char* what) {
  if (ok) return false;
  Log::Warning(std::string("Rigidbody2D on '") + (rb->gameObject() ? rb->gameObject()->name() : "?") +
               "': ignored a non-finite " + what);
  return true;
}
// The angle nearest to `current` that shows the same rotation as `degrees`, so joint angles measured from
// the bodies' unbounded angles never jump by whole turns.
float SameTurn(float currentRad, float degrees) {
  // With the body at 370 degrees and 20 asked for, the difference is -350 degrees, whose remainder
  // by a full turn is 10, so the result is 380 degrees (in radians) rather than a jump back to 20.
  float target = degrees * kDeg2Rad;
  float d = std::remainder(target - currentRad, 2 * kPi);
  return currentRad + d;
}
}  // namespace

// Does its work only if a body is still held; after OnDestroy or DetachFromWorld body_ is null and
// nothing is left to release.
Rigidbody2D::~Rigidbody2D() {
  if (body_ && world_) {
    world_->Remove(this);
    world_->world().DestroyBody(body_);
  }
  body_ = nullptr;
}

// Counts the ancestors, so a root object has depth 0. The world orders its bodies by this, parents
// first.
int Rigidbody2D::ComputeDepth() const {
  int d = 0;
  for (Transform* t = gameObject()->transform().parent(); t; t = t->parent()) ++d;
  return d;
}

// Returns the existing body or makes one from the fields and the transform. Null when the object
// is missing, the component is being destroyed, there is no world, or the world is stepping, since
// Box2D cannot create bodies while locked. Callers have to check the result.
b2Body* Rigidbody2D::EnsureBody() {
  if (body_) return body_;
  GameObject* g = gameObject();
  if (!g || destroyRequested()) return nullptr;
  PhysicsWorld* w = PhysicsWorld::ForObject(g);
  if (!w || w->stepping()) return nullptr;
  world_ = w;
  Transform& t = g->transform();
  b2BodyDef d;
  d.type = ToB2(type_);
  Vec3 p = t.position();
  d.position = {p.x, p.y};
  d.angle = t.rotation() * kDeg2Rad;
  if (type_ != RigidbodyType2D::Static) {
    d.linearVelocity = B2(velocity_);
    d.angularVelocity = angularVelocity_ * kDeg2Rad;
  }
  d.linearDamping = drag_;
  d.angularDamping = angularDrag_;
  d.gravityScale = gravityScale_;
  d.fixedRotation = freezeRotation_;
  d.bullet = detection_ == CollisionDetectionMode2D::Continuous;
  // An inactive component still gets its body, only disabled, so colliders and joints have
  // something to attach to.
  d.enabled = simulated_ && isActiveAndEnabled();
  d.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = w->world().CreateBody(&d);
  // Each new body takes a fresh serial. A world rebuild recreates things sorted by the old
  // serials, so their relative order survives into the new ones.
  serial_ = NextCreationSerial();
  depth_ = ComputeDepth();
  Transform* parent = t.parent();
  nested_ = parent && parent->gameObject()->GetComponentInParent<Rigidbody2D>() != nullptr;
  // The body was just made at the transform's pose, so both count as in step; otherwise the next
  // PreStep would take the current pose for a move by code.
  syncedVersion_ = t.version();
  t.hasChanged = false;
  w->Add(this);
  ReapplyMass();
  return body_;
}

// Takes over what was in the world before this body. Only colliders whose nearest body up the
// hierarchy is this one are rebuilt; those below a nested body stay with that body.
void Rigidbody2D::Awake() {
  if (!EnsureBody()) return;
  // Colliders already in the world below this object now belong to this body.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true))
    if (c->inWorld() && c->attachedRigidbody() != this && c->gameObject()->GetComponentInParent<Rigidbody2D>() == this)
      c->Rebuild();
  // Joints on this object that came before it.
  for (Joint2D* j : gameObject()->GetComponents<Joint2D>())
    if (!j->inWorld() && j->isActiveAndEnabled()) j->Rebuild();
}

// Tries again for a body in case none exists yet. One that already exists was perhaps made while
// inactive, so ApplyEnabled has to switch it on.
void Rigidbody2D::OnEnable() {
  active_ = true;
  EnsureBody();
  ApplyEnabled();
}

void Rigidbody2D::OnDisable() {
  active_ = false;
  if (destroyRequested() || gameObject()->destroyRequested()) return;  // OnDestroy follows
  ApplyEnabled();
}

// Unregisters first, then destroys the body, then finds a new home for the colliders. The order
// matters because destroying a Box2D body calls the destruction listener for its joints and
// fixtures.
void Rigidbody2D::OnDestroy() {
  active_ = false;
  if (!body_ || !world_) return;
  // Copied before the body goes, because the list is cleared below; the weak handles tell
  // afterwards which colliders still exist.
  std::vector<Collider2D*> cols = colliders_;
  std::vector<Weak<Collider2D>> handles(cols.begin(), cols.end());
  world_->Remove(this);
  b2Body* b = body_;
  // Cleared before the destruction, so code reached from the goodbye callbacks finds no
  // half-destroyed body here.
  body_ = nullptr;
  world_->world().DestroyBody(b);  // fixtures and joints say goodbye
  colliders_.clear();
  world_ = nullptr;
  // Colliders staying behind (only this component went) fall back to another body or the scenery.
  for (auto& h : handles) {
    Collider2D* c = h.get();
    if (c && c->isActiveAndEnabled() && !c->destroyRequested() && !c->gameObject()->destroyRequested()) c->Rebuild();
  }
}

// Lets go without destroying the Box2D body, which disappears with its whole world. Pending forces
// stay in their fields for ReapplyPendingForces to put on the next body.
void Rigidbody2D::DetachFromWorld() {
  if (body_) {
    velocity_ = V2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
  }
  body_ = nullptr;
  world_ = nullptr;
  colliders_.clear();
  worldIndex = -1;
}

Rigidbody2D::PoseSync Rigidbody2D::poseSync() const { return {syncedVersion_, transform().hasChanged}; }
// Called after EnsureBody has marked the new body as in step: putting the old version and flag
// back lets PreStep still see a move that had not been applied.
void Rigidbody2D::RestorePoseSync(PoseSync s) {
  syncedVersion_ = s.version;
  gameObject()->transform().hasChanged = s.changed;
}

// A body takes part only if it is both simulated and active. Box2D does not allow this switch
// while it is locked, hence the check for stepping.
void Rigidbody2D::ApplyEnabled() {
  if (!body_ || !world_ || world_->stepping()) return;
  bool on = simulated_ && isActiveAndEnabled();
  if (body_->IsEnabled() != on) body_->SetEnabled(on);
}

// The list holds raw pointers that OnDestroy and SetSharedMaterial follow, so a collider has to be
// detached before it is freed.
void Rigidbody2D::AttachCollider(Collider2D* c) { colliders_.push_back(c); }
void Rigidbody2D::DetachCollider(Collider2D* c) { std::erase(colliders_, c); }

// Starts from the mass, centre and inertia Box2D derives from the fixtures; with auto mass that is
// the result. Otherwise the whole is scaled to mass_, keeping the centre. Needed after anything
// that makes Box2D recompute mass data, or the set mass would be lost.
void Rigidbody2D::ReapplyMass() {
  if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
  if (gameObject()->destroyRequested()) return;
  body_->ResetMassData();
  if (useAutoMass_) return;
  b2MassData md;
  body_->GetMassData(&md);
  bool hasDensity = false;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
    if (f->GetDensity() > 0) { hasDensity = true; break; }
  // Zero or negative masses are lifted to 0.0001, because SetMassData would turn them into 1.
  const float m = std::max(mass_, 1e-4f);
  if (hasDensity && md.mass > 0) {
    // Box2D gives inertia about the body's origin, so the share of the offset centre is taken out
    // before scaling and put back after. Mass 2, centre (1, 0) and inertia 3 leave 1 about the
    // centre; for mass 4 that becomes 1 * 2 + 4 * 1 = 6.
    float cc = b2Dot(md.center, md.center);
    float centralI = md.I - md.mass * cc;
    float I = centralI * (m / md.mass) + m * cc;
    // Zero means no rotational inertia to Box2D, as with frozen rotation. A positive value that
    // left nothing about the centre would fail its assertion.
    md.I = (centralI > 0 && I - m * cc > 0) ? I : 0.0f;
  } else {
    // No fixture has density, so there is no shape to take a centre or inertia from: the mass sits
    // at the origin and torque does not turn the body.
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = m;
  body_->SetMassData(&md);
}

// ---- properties ----------------------------------------------------------------------------------

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  // Box2D drops accumulated forces when the type changes, so the copies must go too or a rebuild
  // would bring them back.
  pendingForce_.SetZero();
  pendingTorque_ = 0;
  if (!body_ || world_->stepping()) return;
  body_->SetType(ToB2(type));
  ReapplyMass();
}
// Passing false makes even a static body dynamic.
void Rigidbody2D::SetIsKinematic(bool kinematic) {
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

float Rigidbody2D::mass() const {
  if (body_ && useAutoMass_ && type_ == RigidbodyType2D::Dynamic) return body_->GetMass();
  return mass_;
}
void Rigidbody2D::SetMass(float m) {
  if (BadInput(Finite(m), this, "mass")) return;
  mass_ = m;
  ReapplyMass();
}
void Rigidbody2D::SetUseAutoMass(bool on) {
  useAutoMass_ = on;
  ReapplyMass();
}
// Takes the offset of the centre out of Box2D's inertia about the origin: inertia 3 with mass 2
// and centre (1, 0) gives 1 about the centre of mass.
float Rigidbody2D::inertia() const { return body_ ? body_->GetInertia() - body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter()) : 0; }
Vec2 Rigidbody2D::centerOfMass() const { return body_ ? V2(body_->GetLocalCenter()) : Vec2{}; }
Vec2 Rigidbody2D::worldCenterOfMass() const {
  return body_ ? V2(body_->GetWorldCenter()) : transform().position().xy();
}

void Rigidbody2D::SetGravityScale(float s) {
  if (BadInput(Finite(s), this, "gravity scale")) return;
  gravityScale_ = s;
  // A sleeping body would not feel the new gravity until something else woke it.
  if (body_) { body_->SetGravityScale(s); body_->SetAwake(true); }
}
void Rigidbody2D::SetDrag(float d) {
  if (BadInput(Finite(d), this, "drag")) return;
  drag_ = std::max(0.0f, d);
  if (body_) body_->SetLinearDamping(drag_);
}
void Rigidbody2D::SetAngularDrag(float d) {
  if (BadInput(Finite(d), this, "angular drag")) return;
  angularDrag_ = std::max(0.0f, d);
  if (body_) body_->SetAngularDamping(angularDrag_);
}
void Rigidbody2D::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (!body_) return;
  body_->SetFixedRotation(on);
  // Changing fixed rotation makes Box2D recompute the mass from the fixtures, so the set mass has
  // to be applied again.
  ReapplyMass();
}
void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  ApplyEnabled();
}
void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D m) {
  detection_ = m;
  if (body_) body_->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? V2(body_->GetLinearVelocity()) : velocity_; }
void Rigidbody2D::SetVelocity(Vec2 v) {
  if (BadInput(Finite(v), this, "velocity")) return;
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(B2(v));
}
// Angles and turning speeds are in degrees on this side and in radians in Box2D; the conversion
// happens wherever they cross.
float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}
void Rigidbody2D::SetAngularVelocity(float w) {
  if (BadInput(Finite(w), this, "angular velocity")) return;
  angularVelocity_ = w;
  if (body_) body_->SetAngularVelocity(w * kDeg2Rad);
}

// With a body this is the simulated pose, so a move made through the transform shows here only
// once PreStep has applied it.
Vec2 Rigidbody2D::position() const { return body_ ? V2(body_->GetPosition()) : transform().position().xy(); }
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

// Moves the body alone and wakes it, keeping its velocities; bringing the transform into line is
// up to the caller.
void Rigidbody2D::Teleport(Vec2 p, float degrees) {
  if (!body_ || world_->stepping()) return;
  body_->SetTransform(B2(p), SameTurn(body_->GetAngle(), degrees));
  body_->SetAwake(true);
}

void Rigidbody2D::SetPosition(Vec2 p) {
  if (BadInput(Finite(p), this, "position")) return;
  Transform& t = transform();
  if (!body_) { t.SetPosition(p); return; }
  Teleport(p, rotation());
  t.SetWorldPoseSilently(p, t.rotation());
  // Read after the silent write, so PreStep does not mistake this pose for a separate move by
  // code.
  syncedVersion_ = t.version();
}
void Rigidbody2D::SetRotation(float degrees) {
  if (BadInput(Finite(degrees), this, "rotation")) return;
  Transform& t = transform();
  if (!body_) { t.SetRotation(degrees); return; }
  if (world_->stepping()) return;
  body_->SetTransform(body_->GetPosition(), SameTurn(body_->GetAngle(), degrees));
  body_->SetAwake(true);
  t.SetWorldPoseSilently(t.position().xy(), degrees);
  syncedVersion_ = t.version();
}
// Only notes the target; the next PreStep turns it into a velocity. A later call before that
// replaces it, and a static or disabled body drops it.
void Rigidbody2D::MovePosition(Vec2 p) {
  if (BadInput(Finite(p), this, "position")) return;
  hasMovePos_ = true;
  movePos_ = p;
}
void Rigidbody2D::MoveRotation(float degrees) {
  if (BadInput(Finite(degrees), this, "rotation")) return;
  hasMoveRot_ = true;
  moveRot_ = degrees;
}

// An impulse changes the velocity at once, while a force gathers until the step. pendingForce_
// mirrors that sum because Box2D offers no way to read it back, and a rebuilt body needs it.
void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
  if (BadInput(Finite(f), this, "force")) return;
  if (!EnsureBody() || !body_->IsEnabled()) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulseToCenter(B2(f), true);
    return;
  }
  body_->ApplyForceToCenter(B2(f), true);
  if (body_->GetType() == b2_dynamicBody) pendingForce_ += B2(f);  // the same sums Box2D keeps
}
void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
  if (BadInput(Finite(f) && Finite(p), this, "force")) return;
  if (!EnsureBody() || !body_->IsEnabled()) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulse(B2(f), B2(p), true);
    return;
  }
  body_->ApplyForce(B2(f), B2(p), true);
  if (body_->GetType() == b2_dynamicBody) {
    pendingForce_ += B2(f);
    // The lever arm runs from the centre of mass: a force of (0, 3) applied 2 units to its right
    // adds a torque of 2 * 3 = 6.
    pendingTorque_ += b2Cross(B2(p) - body_->GetWorldCenter(), B2(f));
  }
}
void Rigidbody2D::AddRelativeForce(Vec2 f, ForceMode2D mode) { AddForce(GetRelativeVector(f), mode); }
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (BadInput(Finite(torque), this, "torque")) return;
  if (!EnsureBody() || !body_->IsEnabled()) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyAngularImpulse(torque, true);
    return;
  }
  body_->ApplyTorque(torque, true);
  if (body_->GetType() == b2_dynamicBody) pendingTorque_ += torque;
}

// Run after the awake state is restored, since a sleeping body takes no forces and these calls
// must not wake it. One force at the centre plus one torque gives the same sums as the separate
// calls did.
void Rigidbody2D::ReapplyPendingForces() {
  if (!body_ || body_->GetType() != b2_dynamicBody || !body_->IsAwake()) return;
  if (pendingForce_.x != 0 || pendingForce_.y != 0) body_->ApplyForceToCenter(pendingForce_, false);
  if (pendingTorque_ != 0) body_->ApplyTorque(pendingTorque_, false);
}

// World to local; GetRelativePoint goes the other way. Without a body, the transform's position
// and rotation stand in, and its scale is not applied.
Vec2 Rigidbody2D::GetPoint(Vec2 w) const {
  if (body_) return V2(body_->GetLocalPoint(B2(w)));
  return Vec2::Rotate(w - transform().position().xy(), -transform().rotation());
}
Vec2 Rigidbody2D::GetRelativePoint(Vec2 l) const {
  if (body_) return V2(body_->GetWorldPoint(B2(l)));
  return transform().position().xy() + Vec2::Rotate(l, transform().rotation());
}
Vec2 Rigidbody2D::GetVector(Vec2 w) const { return Vec2::Rotate(w, -rotation()); }
Vec2 Rigidbody2D::GetRelativeVector(Vec2 l) const { return Vec2::Rotate(l, rotation()); }
// Includes the part due to spin at that point; without a body only the stored linear velocity is
// left.
Vec2 Rigidbody2D::GetPointVelocity(Vec2 w) const {
  return body_ ? V2(body_->GetLinearVelocityFromWorldPoint(B2(w))) : velocity_;
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() { if (body_) body_->SetAwake(true); }
void Rigidbody2D::Sleep() {
  // Box2D also clears the velocities of a body put to sleep this way.
  if (body_) body_->SetAwake(false);
  pendingForce_.SetZero();  // a body put to sleep drops its forces
  pendingTorque_ = 0;
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
  material_ = std::move(m);
  for (Collider2D* c : colliders_) c->RefreshMaterial();
}

// ---- the step ------------------------------------------------------------------------------------

void Rigidbody2D::PreStep(float dt) {
  if (!body_) return;
  Transform& t = gameObject()->transform();
  if (t.hasChanged || t.version() != syncedVersion_) {
    // Moved by code (or a moved ancestor, or re-parented).
    t.hasChanged = false;
    syncedVersion_ = t.version();
    Vec2 p = t.position().xy();
    float deg = t.rotation();
    const b2Vec2& cur = body_->GetPosition();
    // Angles are compared modulo a full turn, so a transform at 10 degrees matches a body at 370.
    // Teleporting only on a real difference keeps a touched but unmoved body from being woken.
    if (cur.x != p.x || cur.y != p.y || std::fabs(std::remainder(deg * kDeg2Rad - body_->GetAngle(), 2 * kPi)) > 1e-6f)
      Teleport(p, deg);
    int d = ComputeDepth();
    Transform* parent = t.parent();
    nested_ = parent && parent->gameObject()->GetComponentInParent<Rigidbody2D>() != nullptr;
    // A new parent can change the depth, and the world must then sort again to keep parents ahead
    // of children.
    if (d != depth_) {
      depth_ = d;
      world_->MarkOrderDirty();
    }
  } else if (nested_ && !written_) {
    // An ancestor body carried this one through the hierarchy (e.g. a kinematic part stuck in a limb).
    Vec2 p = t.position().xy();
    float deg = t.rotation();
    const b2Vec2& cur = body_->GetPosition();
    // The pose comes through the parents' transforms and carries rounding, so tiny differences
    // must not wake the body on each step.
    if (std::fabs(cur.x - p.x) > 1e-6f || std::fabs(cur.y - p.y) > 1e-6f ||
        std::fabs(std::remainder(deg * kDeg2Rad - body_->GetAngle(), 2 * kPi)) > 1e-6f)
      Teleport(p, deg);
  }
  if ((hasMovePos_ || hasMoveRot_) && type_ != RigidbodyType2D::Static && body_->IsEnabled()) {
    // Saved only when no move is under way; otherwise the velocity of the move itself would be
    // kept as the one to restore.
    if (!moving_) {
      savedVelocity_ = V2(body_->GetLinearVelocity());
      savedAngular_ = body_->GetAngularVelocity();
    }
    // The speed that covers the distance in this one step: from x = 1 to 1.5 with dt = 0.02 is 25
    // units per second. It works as a velocity, so contacts on the way still count; dt must not be
    // zero.
    if (hasMovePos_) body_->SetLinearVelocity(B2((movePos_ - V2(body_->GetPosition())) / dt));
    if (hasMoveRot_) body_->SetAngularVelocity((moveRot_ * kDeg2Rad - body_->GetAngle()) / dt);
    body_->SetAwake(true);
    moving_ = true;
  }
  hasMovePos_ = hasMoveRot_ = false;
  // A resting kinematic body's pose belongs to its transform; only moving ones are written back.
  writeBack_ = type_ == RigidbodyType2D::Dynamic ||
               (type_ == RigidbodyType2D::Kinematic &&
                (moving_ || body_->GetLinearVelocity().LengthSquared() > 0 || body_->GetAngularVelocity() != 0));
}

void Rigidbody2D::PostStep() {
  // Stays false for a sleeping, disabled or resting kinematic body, which lets PreStep make a
  // nested one follow its ancestors.
  written_ = false;
  pendingForce_.SetZero();  // the step used them up
  pendingTorque_ = 0;
  if (!body_) return;
  if (writeBack_ && body_->IsAwake() && body_->IsEnabled()) {
    const b2Vec2& p = body_->GetPosition();
    const b2Vec2& v = body_->GetLinearVelocity();
    const float a = body_->GetAngle(), w = body_->GetAngularVelocity();
    // Written as a negated "all within limits" because comparisons with NaN are false, so NaN ends
    // up here too.
    if (!(std::fabs(p.x) <= kMaxPosition && std::fabs(p.y) <= kMaxPosition && std::fabs(v.x) <= kMaxSpeed &&
          std::fabs(v.y) <= kMaxSpeed && std::fabs(w) <= kMaxAngularSpeed && std::isfinite(a))) {
      // The sum is non-finite as soon as one term is, which picks the message with a single test.
      Freeze(std::isfinite(p.x + p.y + v.x + v.y + a + w) ? "left the world's limits" : "became non-finite");
      // Freeze has already zeroed the velocities and ended the move, so the restoring below must
      // not run.
      return;
    }
    Transform& t = gameObject()->transform();
    t.SetWorldPoseSilently({p.x, p.y}, a * kRad2Deg);
    syncedVersion_ = t.version();
    written_ = true;
  }
  // The velocity of a move lasts one step; the earlier one comes back so the body does not coast
  // on afterwards.
  if (moving_) {
    moving_ = false;
    body_->SetLinearVelocity(B2(savedVelocity_));
    body_->SetAngularVelocity(savedAngular_);
  }
}

// Warns only the first time for each component. The body stays disabled until simulated is set
// again.
void Rigidbody2D::Freeze(const char* what) {
  moving_ = false;
  if (!guardTripped_)
    Log::Warning("physics: the body of '" + gameObject()->name() + "' " + what + "; it is frozen");
  guardTripped_ = true;
  // Back to the last pose that was good (its transform), at rest and out of the simulation.
  Transform& t = gameObject()->transform();
  Vec2 p = t.position().xy();
  float deg = t.rotation();
  // If even the transform is not finite, the origin and angle 0 stand in, so Box2D never receives
  // the bad pose again.
  body_->SetTransform(B2(Finite(p) ? p : Vec2{}), Finite(deg) ? deg * kDeg2Rad : 0.0f);
  body_->SetLinearVelocity({0, 0});
  body_->SetAngularVelocity(0);
  velocity_ = {};
  angularVelocity_ = 0;
  simulated_ = false;
  ApplyEnabled();
}

// One path for reading and writing. Without a body, the values read wait in the fields for
// EnsureBody; with one, they are pushed into it at the end.
void Rigidbody2D::Serialize(Archive& ar) {
  if (!ar.reading() && body_) {
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
  }
  RigidbodyType2D before = type_;
  ar.Enum("bodyType", type_);
  bool kinematic = type_ == RigidbodyType2D::Kinematic;
  ar.Field("isKinematic", kinematic);
  // When the two fields disagree, isKinematic wins: a Dynamic type with true becomes Kinematic, a
  // Kinematic type with false becomes Dynamic.
  if (ar.reading() && kinematic != (type_ == RigidbodyType2D::Kinematic))
    type_ = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
  ar.Field("mass", mass_);
  ar.Field("useAutoMass", useAutoMass_);
  ar.Field("gravityScale", gravityScale_);
  ar.Field("drag", drag_);
  ar.Field("angularDrag", angularDrag_);
  ar.Field("freezeRotation", freezeRotation_);
  ar.Field("simulated", simulated_);
  ar.Enum("collisionDetection", detection_);
  ar.Field("velocity", velocity_);
  ar.Field("angularVelocity", angularVelocity_);
  // -1 stands for no material. On reading, one value of at least 0 is enough to make one: friction
  // 0.4 with bounciness -1 gives 0.4 and the default bounciness.
  float friction = material_ ? material_->friction() : -1, bounciness = material_ ? material_->bounciness() : -1;
  ar.Field("friction", friction);
  ar.Field("bounciness", bounciness);
  if (!ar.reading() || !body_) {
    if (ar.reading() && (friction >= 0 || bounciness >= 0))
      material_ = PhysicsMaterial2D::Shared(friction >= 0 ? friction : PhysicsMaterial2D::kDefaultFriction,
                                            bounciness >= 0 ? bounciness : PhysicsMaterial2D::kDefaultBounciness);
    return;
  }
  // Read into a live body: push the values through.
  RigidbodyType2D t = type_;
  // Put back first, because SetBodyType returns at once when the type is already the one asked
  // for, and the live body would keep its old type.
  type_ = before;
  SetBodyType(t);
  body_->SetLinearDamping(drag_);
  body_->SetAngularDamping(angularDrag_);
  body_->SetGravityScale(gravityScale_);
  body_->SetFixedRotation(freezeRotation_);
  body_->SetBullet(detection_ == CollisionDetectionMode2D::Continuous);
  body_->SetLinearVelocity(B2(velocity_));
  body_->SetAngularVelocity(angularVelocity_ * kDeg2Rad);
  if (friction >= 0 || bounciness >= 0)
    SetSharedMaterial(PhysicsMaterial2D::Shared(friction >= 0 ? friction : PhysicsMaterial2D::kDefaultFriction,
                                                bounciness >= 0 ? bounciness : PhysicsMaterial2D::kDefaultBounciness));
  // Applies the mass settings just read, also after the type and rotation calls above made Box2D
  // recompute its own.
  ReapplyMass();
  ApplyEnabled();
}

}  // namespace engine
