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
};

bool Leaving(const Component* c) {
  const GameObject* g = c->gameObject();
  return c->destroyRequested() || !g || g->destroyRequested();
}

template <class T>
std::vector<T*> ByCreation(const std::vector<T*>& v) {
  std::vector<T*> out(v);
  std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->instanceId() < b->instanceId(); });
  return out;
}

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

  SortBodies();
  std::vector<BodyState> states;
  states.reserve(bodies_.size());
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body();
    if (!b || Leaving(rb)) continue;
    states.push_back({Weak<Rigidbody2D>(rb), b->GetPosition(), b->GetAngle(), b->GetLinearVelocity(),
                      b->GetAngularVelocity(), b->IsAwake(), b->IsEnabled()});
  }
  std::vector<Weak<Collider2D>> colliders;
  for (Collider2D* c : ByCreation(colliders_))
    if (!Leaving(c)) colliders.emplace_back(c);
  std::vector<Weak<Joint2D>> joints;
  for (Joint2D* j : ByCreation(joints_))
    if (!Leaving(j)) joints.emplace_back(j);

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

  for (const BodyState& s : states) {
    Rigidbody2D* rb = s.rb.get();
    b2Body* b = rb ? rb->EnsureBody() : nullptr;
    if (!b) continue;
    b->SetTransform(s.position, s.angle);
    if (b->IsEnabled() != s.enabled) b->SetEnabled(s.enabled);
  }
  for (auto& w : colliders)
    if (Collider2D* c = w.get(); c && c->isActiveAndEnabled()) c->OnEnable();
  for (auto& w : joints)
    if (Joint2D* j = w.get(); j && j->isActiveAndEnabled()) j->Rejoin();
  // Velocities and sleep last: making fixtures and joints must not wake or stop anything.
  for (const BodyState& s : states) {
    Rigidbody2D* rb = s.rb.get();
    b2Body* b = rb ? rb->body() : nullptr;
    if (!b || b->GetType() == b2_staticBody) continue;
    b->SetLinearVelocity(s.velocity);
    b->SetAngularVelocity(s.angularVelocity);
    b->SetAwake(s.awake);
  }
  if (orderDirty_) SortBodies();
  return true;
}

}  // namespace engine
