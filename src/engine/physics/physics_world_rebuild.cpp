// A fresh Box2D world made from the scene's physics components, so the world's state depends only on
// what is in the scene and not on what was made and destroyed before.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

struct BodyState {
  Weak<Rigidbody2D> rb;
  b2Vec2 position;
  float angle;
  b2Vec2 velocity;
  float angularVelocity;
  bool awake, enabled;
  Rigidbody2D::PoseSync sync;
};

bool Leaving(const Component* c) {
  const GameObject* g = c->gameObject();
  return c->destroyRequested() || !g || g->destroyRequested();
}

struct Made {
  enum Kind : uint8_t { kBody, kCollider, kJoint };
  uint64_t serial;
  Kind kind;
  size_t state;  // kBody: its BodyState
  Weak<Collider2D> collider;
  Weak<Joint2D> joint;
};

}  // namespace

bool PhysicsWorld::WasTouching(const Collider2D* a, const Collider2D* b) const {
  if (b < a) std::swap(a, b);
  auto it = std::lower_bound(touchingBefore_.begin(), touchingBefore_.end(), std::make_pair(a, b),
                             [](const TouchingPair& p, const std::pair<const Collider2D*, const Collider2D*>& k) {
                               return std::make_pair(p.a, p.b) < k;
                             });
  return it != touchingBefore_.end() && it->a == a && it->b == b;
}

bool PhysicsWorld::Rebuild() {
  if (world_->IsLocked()) return false;
  rebuildRequested_ = false;

  touchingBefore_.clear();
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b) continue;
    if (b < a) std::swap(a, b);
    touchingBefore_.push_back({a, b, Weak<Collider2D>(a), Weak<Collider2D>(b)});
  }
  auto key = [](const TouchingPair& p) { return std::make_pair(p.a, p.b); };
  std::sort(touchingBefore_.begin(), touchingBefore_.end(),
            [&](const TouchingPair& x, const TouchingPair& y) { return key(x) < key(y); });
  touchingBefore_.erase(std::unique(touchingBefore_.begin(), touchingBefore_.end(),
                                    [&](const TouchingPair& x, const TouchingPair& y) { return key(x) == key(y); }),
                        touchingBefore_.end());

  // What is in the world now, in the order it was made: made again in that order, the new world is the
  // one a scene holding just these things would have built.
  std::vector<BodyState> states;
  std::vector<Made> made;
  states.reserve(bodies_.size());
  made.reserve(bodies_.size() + colliders_.size() + joints_.size());
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body();
    if (!b || Leaving(rb)) continue;
    made.push_back({rb->serial(), Made::kBody, states.size(), {}, {}});
    states.push_back({Weak<Rigidbody2D>(rb), b->GetPosition(), b->GetAngle(), b->GetLinearVelocity(),
                      b->GetAngularVelocity(), b->IsAwake(), b->IsEnabled(), rb->poseSync()});
  }
  for (Collider2D* c : colliders_)
    if (!Leaving(c)) made.push_back({c->serial(), Made::kCollider, 0, Weak<Collider2D>(c), {}});
  for (Joint2D* j : joints_)
    if (!Leaving(j) && j->inWorld()) made.push_back({j->serial(), Made::kJoint, 0, {}, Weak<Joint2D>(j)});
  std::sort(made.begin(), made.end(), [](const Made& a, const Made& b) { return a.serial < b.serial; });

  // Out of the old world (it goes without telling anyone), into a new one.
  for (Joint2D* j : std::vector<Joint2D*>(joints_)) j->DetachFromWorld();
  for (Collider2D* c : std::vector<Collider2D*>(colliders_)) c->DetachFromWorld();
  for (Rigidbody2D* rb : std::vector<Rigidbody2D*>(bodies_)) rb->DetachFromWorld();
  bodies_.clear();
  colliders_.clear();
  joints_.clear();
  world_->SetDestructionListener(nullptr);
  world_->SetContactListener(nullptr);
  MakeWorld();

  for (const Made& m : made) {
    switch (m.kind) {
      case Made::kBody: {
        const BodyState& s = states[m.state];
        Rigidbody2D* rb = s.rb.get();
        b2Body* b = rb ? rb->EnsureBody() : nullptr;
        if (!b) break;
        b->SetTransform(s.position, s.angle);
        rb->RestorePoseSync(s.sync);  // a transform moved since the last step still moves the body
        if (b->IsEnabled() != s.enabled) b->SetEnabled(s.enabled);
        break;
      }
      case Made::kCollider:
        if (Collider2D* c = m.collider.get(); c && c->isActiveAndEnabled()) c->OnEnable();
        break;
      case Made::kJoint:
        if (Joint2D* j = m.joint.get(); j && j->isActiveAndEnabled()) j->Rejoin();
        break;
    }
  }
  // Velocities and sleep last: making fixtures and joints must not wake or stop anything.
  for (const BodyState& s : states) {
    Rigidbody2D* rb = s.rb.get();
    b2Body* b = rb ? rb->body() : nullptr;
    if (!b || b->GetType() == b2_staticBody) continue;
    b->SetLinearVelocity(s.velocity);
    b->SetAngularVelocity(s.angularVelocity);
    b->SetAwake(s.awake);
    rb->ReapplyPendingForces();
  }
  if (orderDirty_) SortBodies();
  return true;
}

}  // namespace engine
