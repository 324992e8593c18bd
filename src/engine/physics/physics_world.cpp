/*
 * Wraps one Box2D world per scene and runs its step. Box2D's callbacks queue events or pass on the
 * loss of a joint or fixture, because the world is locked while it steps; game hooks run once the
 * new poses are in place. Step therefore has a fixed order: apply changed settings, prepare
 * colliders and bodies, advance Box2D, copy poses out, deliver events, break joints. Hooks may
 * destroy what later events refer to, so events and breaking joints are kept as handles and
 * resolved again before use.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

uint64_t NextCreationSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

PhysicsSettings& Settings() {
  static PhysicsSettings s;
  return s;
}

// gravity_ has to be set before MakeWorld reads it. Copying the current epochs spares the first
// step a needless refresh of materials and filters.
PhysicsWorld::PhysicsWorld(Scene* scene) : scene_(scene), gravity_(Settings().gravity) {
  MakeWorld();
  matrixEpoch_ = Settings().matrixEpoch;
  materialEpoch_ = Settings().materialEpoch;
  pending_.reserve(64);
  delivering_.reserve(64);
  breaking_.reserve(32);
}

void PhysicsWorld::MakeWorld() {
  world_ = std::make_unique<b2World>(B2(gravity_));
  world_->SetContactListener(this);
  world_->SetContactFilter(this);
  world_->SetDestructionListener(this);
  ground_ = nullptr;
}

PhysicsWorld::~PhysicsWorld() {
  // With the listeners gone, taking bodies and fixtures apart below sends no goodbye or
  // end-of-contact calls into this half-destroyed object.
  world_->SetDestructionListener(nullptr);
  world_->SetContactListener(nullptr);
  // Components still here belong to objects that outlive the scene (they moved to another scene, e.g.
  // marked to survive loading): they move on to their scene's world with their motion.
  auto elsewhere = [this](const Component* c) {
    const GameObject* g = c->gameObject();
    return g && !g->destroyRequested() && g->scene() && g->scene() != scene_;
  };
  std::vector<Weak<Rigidbody2D>> bodies;
  std::vector<Weak<Collider2D>> colliders;
  std::vector<Weak<Joint2D>> joints;
  // The loops run over copies so that entries may leave the registry meanwhile. Joints go first
  // and bodies last, because destroying a Box2D body takes its fixtures and joints with it;
  // joining the other worlds below runs in reverse.
  for (Joint2D* j : std::vector<Joint2D*>(joints_)) {
    if (elsewhere(j)) joints.emplace_back(j);
    j->DetachFromWorld();
  }
  for (Collider2D* c : std::vector<Collider2D*>(colliders_)) {
    if (elsewhere(c)) colliders.emplace_back(c);
    c->DetachFromWorld();
  }
  for (Rigidbody2D* rb : std::vector<Rigidbody2D*>(bodies_)) {
    if (elsewhere(rb)) bodies.emplace_back(rb);
    rb->DetachFromWorld();
  }
  for (auto& w : bodies)
    if (Rigidbody2D* rb = w.get()) rb->EnsureBody();
  for (auto& w : colliders)
    if (Collider2D* c = w.get(); c && c->isActiveAndEnabled()) c->OnEnable();
  for (auto& w : joints)
    if (Joint2D* j = w.get(); j && j->isActiveAndEnabled()) j->Rebuild();
}

PhysicsWorld* PhysicsWorld::Find(Scene* scene) {
  if (!scene) return nullptr;
  return static_cast<PhysicsWorld*>(scene->extension(Scene::kPhysicsSlot).get());
}
PhysicsWorld* PhysicsWorld::For(Scene* scene) {
  if (!scene) return nullptr;
  auto& slot = scene->extension(Scene::kPhysicsSlot);
  if (!slot) slot = std::make_unique<PhysicsWorld>(scene);
  return static_cast<PhysicsWorld*>(slot.get());
}
PhysicsWorld* PhysicsWorld::ForObject(const GameObject* g) {
  if (!g) return nullptr;
  Scene* s = g->scene() ? g->scene() : SceneManager::activeScene();
  return For(s);
}

b2Body* PhysicsWorld::ground() {
  if (!ground_) {
    b2BodyDef d;
    ground_ = world_->CreateBody(&d);
  }
  return ground_;
}

void PhysicsWorld::Add(Rigidbody2D* rb) {
  rb->worldIndex = static_cast<int>(bodies_.size());
  bodies_.push_back(rb);
  orderDirty_ = true;
}
void PhysicsWorld::Remove(Rigidbody2D* rb) {
  if (rb->worldIndex < 0) return;
  auto it = std::find(bodies_.begin(), bodies_.end(), rb);
  // Erasing, not swapping, keeps the sorted order, so orderDirty_ need not be set; the price is
  // renumbering the rest.
  if (it != bodies_.end()) bodies_.erase(it);
  rb->worldIndex = -1;
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->worldIndex = static_cast<int>(i);
}

template <class T>
static void AddIndexed(std::vector<T*>& v, T* x) {
  if (x->worldIndex >= 0) return;
  x->worldIndex = static_cast<int>(v.size());
  v.push_back(x);
}
template <class T>
static void RemoveIndexed(std::vector<T*>& v, T* x) {
  int i = x->worldIndex;
  if (i < 0 || static_cast<size_t>(i) >= v.size() || v[static_cast<size_t>(i)] != x) return;
  // The last element fills the gap: taking A from {A, B, C} leaves {C, B} with C at 0. If x is
  // itself last, its index is written again here, so the -1 must follow.
  v[static_cast<size_t>(i)] = v.back();
  v[static_cast<size_t>(i)]->worldIndex = i;
  v.pop_back();
  x->worldIndex = -1;
}
void PhysicsWorld::Add(Collider2D* c) { AddIndexed(colliders_, c); }
void PhysicsWorld::Remove(Collider2D* c) { RemoveIndexed(colliders_, c); }
void PhysicsWorld::Add(Joint2D* j) { AddIndexed(joints_, j); }
void PhysicsWorld::Remove(Joint2D* j) { RemoveIndexed(joints_, j); }

// ---- Box2D callbacks ---------------------------------------------------------------------------

static bool Wants(const Collider2D* c, uint32_t hook) {
  GameObject* g = c->gameObject();
  // Hooks are looked for on the collider's object and, if different, on its body's object,
  // matching the receivers in SendTo. A contact nobody listens to is dropped before it costs an
  // event.
  if (g->hookUnion() & hook) return true;
  Rigidbody2D* rb = c->attachedRigidbody();
  return rb && rb->gameObject() != g && (rb->gameObject()->hookUnion() & hook);
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b) return;
  if (!touchingBefore_.empty() && WasTouching(a, b)) return;  // touching already before a rebuild
  const bool trigger = fa->IsSensor() || fb->IsSensor();
  const uint32_t hook = trigger ? kHookTriggerEnter : kHookCollisionEnter;
  if (!Wants(a, hook) && !Wants(b, hook)) return;
  ContactEvent& e = pending_.emplace_back();
  e.kind = trigger ? ContactEvent::kTriggerEnter : ContactEvent::kCollision;
  e.a = a;
  e.b = b;
  if (trigger) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  const int n = contact->GetManifold()->pointCount;
  e.pointCount = static_cast<uint8_t>(n);
  e.normal = V2(wm.normal);
  for (int i = 0; i < n; ++i) {
    e.points[i] = V2(wm.points[i]);
    e.separations[i] = wm.separations[i];
  }
  b2Body* ba = fa->GetBody();
  b2Body* bb = fb->GetBody();
  // The solver has not yet handled this contact, so these are approach velocities. Taken at the
  // contact point they include spin; without a point the velocity of the centre of mass stands in.
  if (n > 0) {
    e.velA = V2(ba->GetLinearVelocityFromWorldPoint(wm.points[0]));
    e.velB = V2(bb->GetLinearVelocityFromWorldPoint(wm.points[0]));
  } else {
    e.velA = V2(ba->GetLinearVelocity());
    e.velB = V2(bb->GetLinearVelocity());
  }
  // Impulses are known only after solving. Inside a step the contact pointer is kept as the key by
  // which PostSolve finds this event.
  if (world_->IsLocked()) {
    e.contact = contact;
    ++unresolvedImpulses_;
  }
}

// After each step in a rebuilt world: a pair that touched before the rebuild is settled once Box2D has
// looked at it again (one of its bodies awake); a trigger pair that no longer touches then has left. Pairs
// of sleeping bodies wait, as Box2D keeps their contacts untouched while they sleep.
void PhysicsWorld::ExitLostTriggers() {
  auto awake = [](const Collider2D* c) {
    const b2Body* b = c->b2body();
    return b && b->IsAwake() && b->GetType() != b2_staticBody;
  };
  size_t kept = 0;
  const size_t firstExit = pending_.size();
  for (size_t i = 0; i < touchingBefore_.size(); ++i) {
    TouchingPair& p = touchingBefore_[i];
    Collider2D* a = p.ha.get();
    Collider2D* b = p.hb.get();
    if (!a || !b) continue;
    if (!awake(a) && !awake(b)) {
      touchingBefore_[kept++] = p;
      continue;
    }
    if (!(a->isTrigger() || b->isTrigger()) || a->IsTouching(b)) continue;
    if (!Wants(a, kHookTriggerExit) && !Wants(b, kHookTriggerExit)) continue;
    ContactEvent& e = pending_.emplace_back();
    e.kind = ContactEvent::kTriggerExit;
    e.a = a;
    e.b = b;
  }
  touchingBefore_.resize(kept);
  // The pairs are kept in address order; the exits go out in the order the colliders were made.
  std::sort(pending_.begin() + static_cast<std::ptrdiff_t>(firstExit), pending_.end(),
            [](const ContactEvent& x, const ContactEvent& y) {
              auto key = [](const ContactEvent& e) {
                // The smaller serial goes first, so (7, 3) and (3, 7) give the same key whichever
                // collider was stored as a. The handles still resolve here, as no game code has
                // run since they were queued.
                uint64_t a = e.a.get()->serial(), b = e.b.get()->serial();
                return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
              };
              return key(x) < key(y);
            });
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  // Only sensor pairs report an end. Box2D also calls this when a touching fixture is destroyed
  // between steps; such an event waits in pending_ for the next Step.
  if (!fa->IsSensor() && !fb->IsSensor()) return;
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b) return;
  if (!Wants(a, kHookTriggerExit) && !Wants(b, kHookTriggerExit)) return;
  ContactEvent& e = pending_.emplace_back();
  e.kind = ContactEvent::kTriggerExit;
  e.a = a;
  e.b = b;
}

void PhysicsWorld::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  // Box2D calls this for each solved contact, so the count lets it leave at once when no new
  // collision is waiting.
  if (unresolvedImpulses_ == 0) return;
  for (size_t i = stepEventsBegin_; i < pending_.size(); ++i) {
    ContactEvent& e = pending_[i];
    if (e.contact != contact) continue;
    for (int k = 0; k < impulse->count && k < 2; ++k) {
      e.normalImpulse[k] = impulse->normalImpulses[k];
      e.tangentImpulse[k] = impulse->tangentImpulses[k];
    }
    e.contact = nullptr;
    --unresolvedImpulses_;
    return;
  }
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (!a || !b) return true;
  // One row is enough because the matrix is kept symmetric: for layers 3 and 5 this reads bit 5 of
  // row 3.
  return (Settings().collisionMask[a->layer() & 31] >> (b->layer() & 31)) & 1u;
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  // Box2D destroys a body's joints along with it and calls this just before, while the user data
  // can still be read.
  if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->OnJointLost();
}
void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
  if (Collider2D* c = ColliderOf(fixture)) c->OnFixturesLost();
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsWorld::SortBodies() {
  // Serial breaks ties in depth, so bodies are processed in an order that does not depend on how
  // they were registered.
  std::sort(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* a, const Rigidbody2D* b) {
    return a->depth() != b->depth() ? a->depth() < b->depth() : a->serial() < b->serial();
  });
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->worldIndex = static_cast<int>(i);
  orderDirty_ = false;
}

void PhysicsWorld::Step(float dt) {
  // Written this way round, the test turns away NaN as well as 0 and negatives; 1 / dt below needs
  // that.
  if (!(dt > 0)) return;
  if (rebuildRequested_) Rebuild();
  PhysicsSettings& s = Settings();
  if (gravity_ != s.gravity) {
    gravity_ = s.gravity;
    world_->SetGravity(B2(gravity_));
    // Sleeping bodies are not integrated and would go on resting as if under the old gravity.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
  }
  if (materialEpoch_ != s.materialEpoch) {
    materialEpoch_ = s.materialEpoch;
    for (Collider2D* c : colliders_) c->RefreshMaterial();
  }
  if (matrixEpoch_ != s.matrixEpoch) {
    matrixEpoch_ = s.matrixEpoch;
    for (Collider2D* c : colliders_) c->Refilter();
  }
  // Code may have moved scenery, re-layered objects or moved compound parts since the last step.
  // A collider's rebuild never changes the registry, so indices stay valid.
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->PreStep();

  if (orderDirty_) SortBodies();
  for (Rigidbody2D* rb : bodies_) rb->PreStep(dt);

  stepEventsBegin_ = pending_.size();
  unresolvedImpulses_ = 0;
  world_->Step(dt, 8, 3);
  // Box2D may free contacts after the step, so keys that PostSolve did not clear must not outlive
  // it.
  for (size_t i = stepEventsBegin_; i < pending_.size(); ++i) pending_[i].contact = nullptr;
  if (!touchingBefore_.empty()) ExitLostTriggers();
  unresolvedImpulses_ = 0;
  lastInvDt_ = 1.0f / dt;

  // Poses first, so callbacks see where things are.
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PostStep();

  // Hooks may cause new events, by destroying a touching trigger for instance. Those land in the
  // emptied pending_ for the next step and leave the list being walked untouched.
  std::swap(pending_, delivering_);
  for (ContactEvent& e : delivering_) Deliver(e);
  delivering_.clear();
  stepEventsBegin_ = 0;

  CheckJointBreaks(dt);
}

static void FillContacts(Collision2D& c, const ContactEvent& e, float normalSign) {
  c.contactCount = e.pointCount;
  for (int i = 0; i < e.pointCount; ++i) {
    ContactPoint2D& p = c.contacts[static_cast<size_t>(i)];
    p.point = e.points[i];
    // Box2D's normal points from A to B. With -1 for a and 1 for b, each side gets a normal
    // pointing from the other collider towards itself.
    p.normal = e.normal * normalSign;
    p.separation = e.separations[i];
    p.normalImpulse = e.normalImpulse[i];
    p.tangentImpulse = e.tangentImpulse[i];
  }
}

template <class Fn>
static void SendTo(Collider2D* self, Fn send) {
  GameObject* g = self->gameObject();
  Rigidbody2D* rb = self->attachedRigidbody();
  // The first receiver may destroy the body, so it is looked up again before its object is called.
  Weak<Rigidbody2D> rbHandle(rb);
  send(g);
  rb = rbHandle.get();
  if (rb && rb->gameObject() != g) send(rb->gameObject());
}

void PhysicsWorld::Deliver(ContactEvent& e) {
  Collider2D* a = e.a.get();
  Collider2D* b = e.b.get();
  if (!a || !b) return;
  switch (e.kind) {
    case ContactEvent::kCollision: {
      Collision2D ca;
      ca.collider = b;
      ca.otherCollider = a;
      ca.rigidbody = b->attachedRigidbody();
      ca.otherRigidbody = a->attachedRigidbody();
      ca.gameObject = b->gameObject();
      // The other's velocity minus one's own: with a moving at (3, 0) into a resting b, a is told
      // (-3, 0) and b (3, 0).
      ca.relativeVelocity = e.velB - e.velA;
      FillContacts(ca, e, -1);
      SendTo(a, [&](GameObject* g) { g->DispatchCollisionEnter(ca); });
      // The hooks run for a may have destroyed either collider; then b's side gets no call.
      a = e.a.get();
      b = e.b.get();
      if (!a || !b) return;
      Collision2D cb;
      cb.collider = a;
      cb.otherCollider = b;
      cb.rigidbody = a->attachedRigidbody();
      cb.otherRigidbody = b->attachedRigidbody();
      cb.gameObject = a->gameObject();
      cb.relativeVelocity = e.velA - e.velB;
      FillContacts(cb, e, 1);
      SendTo(b, [&](GameObject* g) { g->DispatchCollisionEnter(cb); });
      break;
    }
    case ContactEvent::kTriggerEnter:
    case ContactEvent::kTriggerExit: {
      const bool enter = e.kind == ContactEvent::kTriggerEnter;
      auto send = [enter](Collider2D* self, Collider2D* other) {
        SendTo(self, [&](GameObject* g) {
          if (enter) g->DispatchTriggerEnter(other);
          else g->DispatchTriggerExit(other);
        });
      };
      send(a, b);
      a = e.a.get();
      b = e.b.get();
      if (!a || !b) return;
      send(b, a);
      break;
    }
  }
}

void PhysicsWorld::CheckJointBreaks(float dt) {
  // Box2D keeps impulses and needs 1 / dt to give forces: 2 N s over 0.02 s is 100 N.
  const float invDt = 1.0f / dt;
  breaking_.clear();
  for (Joint2D* j : joints_) {
    if (!j->breakable()) continue;
    b2Joint* bj = j->b2joint();
    // A joint on a disabled body is not solved, so its last reaction would be stale.
    if (!bj || !bj->GetBodyA()->IsEnabled() || !bj->GetBodyB()->IsEnabled()) continue;
    float force = bj->GetReactionForce(invDt).Length();
    float torque = std::fabs(bj->GetReactionTorque(invDt));
    if (force > j->breakForce() || torque > j->breakTorque()) breaking_.emplace_back(j);
  }
  // Breaking waits for a second pass because Break takes joints out of joints_ and runs hooks,
  // which may destroy others in the list.
  for (auto& w : breaking_)
    if (Joint2D* j = w.get()) j->Break();
  breaking_.clear();
}

Transform* Collision2D::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace engine
