/*
 * Holds the settings side of physics and the ray and overlap queries. Setters write to the one
 * Settings() record; material and layer changes also raise an epoch counter there, which a world
 * compares with its own copy when it next steps. Queries visit the worlds of the active and the
 * persistent scene, pass candidate fixtures through Accept and turn the survivors into colliders
 * or hits. Ray queries meet in Cast, shape queries in OverlapShape. A scene without a world is
 * skipped rather than given one.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

// ---- materials -----------------------------------------------------------------------------------

namespace {
// Keys compare as exact floats. The cache shares ownership, which keeps a material alive until
// ResetPhysicsSettings clears the map.
std::map<std::pair<float, float>, std::shared_ptr<PhysicsMaterial2D>>& MaterialCache() {
  static std::map<std::pair<float, float>, std::shared_ptr<PhysicsMaterial2D>> m;
  return m;
}
}  // namespace

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Shared(float friction, float bounciness) {
  // NaN has no place in the map's ordering, so a non-finite pair gets a fresh material with
  // defaults for the bad values and is not cached.
  if (!std::isfinite(friction) || !std::isfinite(bounciness))
    return Create(std::isfinite(friction) ? friction : kDefaultFriction,
                  std::isfinite(bounciness) ? bounciness : kDefaultBounciness);
  auto& slot = MaterialCache()[{friction, bounciness}];
  if (!slot) slot = Create(friction, bounciness);
  return slot;
}
void PhysicsMaterial2D::SetFriction(float f) {
  if (!std::isfinite(f) || f == friction_) return;
  friction_ = std::max(0.0f, f);
  ++Settings().materialEpoch;
}
void PhysicsMaterial2D::SetBounciness(float b) {
  if (!std::isfinite(b) || b == bounciness_) return;
  bounciness_ = std::max(0.0f, b);
  ++Settings().materialEpoch;
}

void ResetPhysicsSettings() {
  // The counters carry on instead of returning to their defaults. A world that has seen epoch 7
  // finds 8 after the reset and refreshes; a restarted counter could land on 7 again and the
  // change would go unnoticed.
  uint32_t matrix = Settings().matrixEpoch + 1, material = Settings().materialEpoch + 1;
  Settings() = PhysicsSettings{};
  Settings().matrixEpoch = matrix;
  Settings().materialEpoch = material;
  // Drops the cache's share only: a material still held elsewhere lives on, and the next Shared
  // call for its values makes a new one.
  MaterialCache().clear();
}

Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

namespace Physics2D {

// ---- settings ------------------------------------------------------------------------------------

Vec2 gravity() { return Settings().gravity; }
void SetGravity(Vec2 g) {
  if (std::isfinite(g.x) && std::isfinite(g.y)) Settings().gravity = g;
}

static bool ValidLayer(int l) { return l >= 0 && l < kLayerCount; }
void IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  // Both rows are written so the matrix stays symmetric, as PhysicsWorld::ShouldCollide reads the
  // row of one layer only. Ignoring 8 and 9 clears bit 9 of row 8 and bit 8 of row 9.
  auto& m = Settings().collisionMask;
  if (ignore) {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  } else {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  }
  ++Settings().matrixEpoch;
}
bool GetIgnoreLayerCollision(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return !((Settings().collisionMask[a] >> b) & 1u);
}
int GetLayerCollisionMask(int layer) {
  return ValidLayer(layer) ? static_cast<int>(Settings().collisionMask[layer]) : 0;
}
void SetLayerCollisionMask(int layer, int mask) {
  if (!ValidLayer(layer)) return;
  // Going through IgnoreLayerCollision updates the mirrored bit in each other row. The epoch rises
  // 32 times, but worlds test it for inequality and refilter once.
  for (int other = 0; other < kLayerCount; ++other)
    IgnoreLayerCollision(layer, other, !((static_cast<uint32_t>(mask) >> other) & 1u));
}

bool queriesHitTriggers() { return Settings().queriesHitTriggers; }
void SetQueriesHitTriggers(bool on) { Settings().queriesHitTriggers = on; }
bool queriesStartInColliders() { return Settings().queriesStartInColliders; }
void SetQueriesStartInColliders(bool on) { Settings().queriesStartInColliders = on; }

// ---- stepping ------------------------------------------------------------------------------------

void Simulate(float dt) {
  static bool inside = false;  // a callback asking for a step gets none
  if (inside) return;
  inside = true;
  for (Scene* s : {SceneManager::activeScene(), SceneManager::persistentScene()})
    if (PhysicsWorld* w = PhysicsWorld::Find(s)) w->Step(dt);
  inside = false;
}

void RebuildWorldsAtNextStep() {
  for (Scene* s : {SceneManager::activeScene(), SceneManager::persistentScene()})
    if (PhysicsWorld* w = PhysicsWorld::Find(s)) w->RequestRebuild();
}

void RebuildWorldsNow() {
  for (Scene* s : {SceneManager::activeScene(), SceneManager::persistentScene()})
    if (PhysicsWorld* w = PhysicsWorld::Find(s); w && !w->Rebuild()) w->RequestRebuild();  // stepping: next step
}

// ---- queries -------------------------------------------------------------------------------------

namespace {

template <class Fn>
void ForEachWorld(Fn fn) {
  for (Scene* s : {SceneManager::activeScene(), SceneManager::persistentScene()})
    if (PhysicsWorld* w = PhysicsWorld::Find(s)) fn(*w);
}

// Gate shared by the queries; MakeHit relies on it having ruled out a null collider. Mask -1
// becomes all ones as unsigned, and masking the layer with 31 keeps the shift within the word.
bool Accept(const b2Fixture* f, int mask) {
  const Collider2D* c = ColliderOf(f);
  if (!c) return false;
  if (f->IsSensor() && !Settings().queriesHitTriggers) return false;
  return (static_cast<uint32_t>(mask) >> (c->gameObject()->layer() & 31)) & 1u;
}

RaycastHit2D MakeHit(const b2Fixture* f, Vec2 point, Vec2 normal, float fraction, float length) {
  RaycastHit2D h;
  h.collider = ColliderOf(f);
  h.rigidbody = h.collider->attachedRigidbody();
  h.point = point;
  h.normal = normal;
  h.fraction = fraction;
  h.distance = fraction * length;
  return h;
}

class RayCallback : public b2RayCastCallback {
 public:
  RayCallback(int mask, bool all, float length) : mask_(mask), all_(all), length_(length) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    // The return value steers Box2D: -1 skips this fixture, 1 carries on with the full ray, and a
    // fraction cuts the ray there. Fixtures arrive in no particular order, so cutting at each hit
    // rules out anything farther away.
    if (!Accept(f, mask_)) return -1;
    RaycastHit2D h = MakeHit(f, V2(p), V2(n), fraction, length_);
    if (all_) {
      hits.push_back(h);
      return 1;
    }
    if (!best || fraction < best.fraction) best = h;
    return fraction;
  }
  std::vector<RaycastHit2D> hits;
  RaycastHit2D best;

 private:
  int mask_;
  bool all_;
  float length_;
};

// Calls fn(fixture) for every accepted fixture whose shape overlaps the query shape.
template <class Fn>
void OverlapShape(PhysicsWorld& w, const b2Shape& shape, const b2Transform& xf, int mask, Fn fn) {
  // The box picks candidates from the broad phase, whose boxes are padded; b2TestOverlap then
  // compares the real shapes. A chain has one entry per segment, so a fixture may reach fn more
  // than once and callers must cope with repeats.
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  struct Query : b2QueryCallback {
    const b2Shape* shape;
    const b2Transform* xf;
    int mask;
    Fn* fn;
    bool ReportFixture(b2Fixture* f) override {
      if (!Accept(f, mask)) return true;
      const b2Shape* other = f->GetShape();
      for (int i = 0; i < other->GetChildCount(); ++i)
        if (b2TestOverlap(shape, 0, other, i, *xf, f->GetBody()->GetTransform())) return (*fn)(f);
      return true;
    }
  } q;
  q.shape = &shape;
  q.xf = &xf;
  q.mask = mask;
  q.fn = &fn;
  w.world().QueryAABB(&q, box);
}

void AddUnique(std::vector<Collider2D*>& out, Collider2D* c) {
  if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

std::vector<RaycastHit2D> Cast(Vec2 origin, Vec2 direction, float distance, int mask, bool all) {
  std::vector<RaycastHit2D> result;
  Vec2 dir = direction.Normalized();
  // Adding the coordinates lets one test catch NaN or infinity in either. A NaN distance has to go
  // here because clamp would let it through.
  if (!std::isfinite(origin.x + origin.y) || dir.SqrLength() == 0 || std::isnan(distance)) return result;
  // The default infinite distance becomes 1e5 and a negative one 0, which leaves just the
  // colliders at the origin.
  float length = std::clamp(distance, 0.0f, kMaxRayLength);
  Vec2 end = origin + dir * length;
  ForEachWorld([&](PhysicsWorld& w) {
    // Box2D's ray cast passes over a circle or polygon that contains the ray's start, so those are
    // found by a separate point test and entered with fraction 0.
    if (Settings().queriesStartInColliders) {
      b2CircleShape point;
      point.m_radius = 0;
      point.m_p.SetZero();
      b2Transform xf(B2(origin), b2Rot(0));
      OverlapShape(w, point, xf, mask, [&](b2Fixture* f) {
        // b2TestOverlap counts the thin skin around polygons as well, so a point just outside may
        // pass; TestPoint decides on the shape itself.
        if (!f->TestPoint(B2(origin))) return true;
        result.push_back(MakeHit(f, origin, -dir, 0, length));
        return all;
      });
    }
    // Box2D asserts on a ray of zero length.
    if (length <= 0) return;
    RayCallback cb(mask, all, length);
    w.world().RayCast(&cb, B2(origin), B2(end));
    if (all) result.insert(result.end(), cb.hits.begin(), cb.hits.end());
    else if (cb.best) result.push_back(cb.best);
  });
  // Both worlds were cast with the same length, so their fractions compare directly. A stable sort
  // keeps ties in the order found.
  std::stable_sort(result.begin(), result.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
  // One hit per collider (a collider may be several shapes): the nearest.
  std::vector<RaycastHit2D> unique;
  for (const RaycastHit2D& h : result) {
    bool seen = false;
    for (const RaycastHit2D& u : unique) seen = seen || u.collider == h.collider;
    if (!seen) unique.push_back(h);
    if (!all) break;
  }
  return unique;
}

std::vector<Collider2D*> OverlapAll(const b2Shape& shape, const b2Transform& xf, int mask, bool first) {
  std::vector<Collider2D*> out;
  ForEachWorld([&](PhysicsWorld& w) {
    // Returning false below ends the search in one world; this check keeps the next world from
    // adding a second result.
    if (first && !out.empty()) return;
    OverlapShape(w, shape, xf, mask, [&](b2Fixture* f) {
      AddUnique(out, ColliderOf(f));
      return !first;
    });
  });
  return out;
}

std::vector<Collider2D*> OverlapCircleAllImpl(Vec2 center, float radius, int mask, bool first) {
  if (!std::isfinite(center.x + center.y + radius) || radius < 0) return {};
  b2CircleShape s;
  s.m_radius = radius;
  return OverlapAll(s, b2Transform(B2(center), b2Rot(0)), mask, first);
}

b2PolygonShape BoxShape(Vec2 size) {
  b2PolygonShape s;
  // SetAsBox takes half extents: size (2, -4) gives 1 and 2. The floor of 1e-4 keeps a zero size
  // from collapsing into a degenerate polygon.
  s.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f));
  return s;
}

}  // namespace

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int mask) {
  auto hits = Cast(origin, direction, distance, mask, false);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, int mask) {
  return Cast(origin, direction, distance, mask, true);
}
RaycastHit2D Linecast(Vec2 start, Vec2 end, int mask) { return Raycast(start, end - start, (end - start).Length(), mask); }

Collider2D* OverlapPoint(Vec2 point, int mask) {
  if (!std::isfinite(point.x + point.y)) return nullptr;
  Collider2D* found = nullptr;
  ForEachWorld([&](PhysicsWorld& w) {
    if (found) return;
    b2CircleShape dot;
    dot.m_radius = 0;
    b2Transform xf(B2(point), b2Rot(0));
    OverlapShape(w, dot, xf, mask, [&](b2Fixture* f) {
      if (!f->TestPoint(B2(point))) return true;
      found = ColliderOf(f);
      return false;
    });
  });
  return found;
}

Collider2D* OverlapCircle(Vec2 center, float radius, int mask) {
  auto v = OverlapCircleAllImpl(center, radius, mask, true);
  return v.empty() ? nullptr : v.front();
}
std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int mask) {
  return OverlapCircleAllImpl(center, radius, mask, false);
}

Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, int mask) {
  if (!std::isfinite(center.x + center.y + size.x + size.y + angle)) return nullptr;
  b2PolygonShape box = BoxShape(size);
  auto v = OverlapAll(box, b2Transform(B2(center), b2Rot(angle * kDeg2Rad)), mask, true);
  return v.empty() ? nullptr : v.front();
}
std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle, int mask) {
  if (!std::isfinite(center.x + center.y + size.x + size.y + angle)) return {};
  b2PolygonShape box = BoxShape(size);
  return OverlapAll(box, b2Transform(B2(center), b2Rot(angle * kDeg2Rad)), mask, false);
}

std::vector<Collider2D*> OverlapCollider(const Collider2D* collider, int mask) {
  std::vector<Collider2D*> out;
  if (!collider || !collider->b2body()) return out;
  PhysicsWorld* w = PhysicsWorld::Find(collider->gameObject()->scene());
  if (!w) return out;
  const b2Transform& xf = collider->b2body()->GetTransform();
  for (b2Fixture* own : collider->fixtures()) {
    // Each fixture is tested on its own, in the world of the collider's scene only. A fixture also
    // finds itself and its siblings, hence the comparison with collider.
    OverlapShape(*w, *own->GetShape(), xf, mask, [&](b2Fixture* f) {
      Collider2D* c = ColliderOf(f);
      if (c != collider) AddUnique(out, c);
      return true;
    });
  }
  return out;
}

bool IsTouching(const Collider2D* a, const Collider2D* b) { return a && a->IsTouching(b); }
bool IsTouchingLayers(const Collider2D* c, int mask) { return c && c->IsTouchingLayers(mask); }

}  // namespace Physics2D
}  // namespace engine
