/*
 * Each collider becomes a set of Box2D fixtures that follow its transform, layer and material.
 * Rebuild is the centre: it drops the old fixtures, picks a body, works out the frame from object
 * space to body space, has the subclass fill a shape list and makes one fixture per shape.
 * OnEnable finds the world and rebuilds, the geometry setters and loading rebuild while the
 * collider is active, and PreStep does so when a transform change alters the frame. Release undoes
 * a Rebuild and needs world_, so it must run before that pointer is cleared.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider_shapes.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

WF_REGISTER_COMPONENT(BoxCollider2D);
WF_REGISTER_COMPONENT(CircleCollider2D);
WF_REGISTER_COMPONENT(PolygonCollider2D);
WF_REGISTER_COMPONENT(CapsuleCollider2D);

namespace {
// One list serves all colliders so that rebuilds reuse its storage; what it holds lasts only until
// the next Rebuild clears it.
ShapeList& Scratch() {
  static ShapeList s;
  return s;
}
// The tolerance is absolute near zero and relative for large values: about 1e-6 at 0 and 1e-4 at
// 100. Recomputing a frame from moved transforms leaves rounding noise, and an exact comparison
// would remake the fixtures for it.
bool SameFrame(const float* a, const ShapeFrame& f) {
  const float b[6] = {f.a, f.b, f.c, f.d, f.tx, f.ty};
  for (int i = 0; i < 6; ++i)
    if (std::fabs(a[i] - b[i]) > 1e-6f * (1 + std::fabs(b[i]))) return false;
  return true;
}
}  // namespace

// Release comes first because it reaches Box2D through world_. After OnDisable or DetachFromWorld
// the pointer is null and neither call has anything to do.
Collider2D::~Collider2D() {
  Release();
  if (world_) world_->Remove(this);
}

Rigidbody2D* Collider2D::FindRigidbody() const {
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}
// While attached, the cached rb_ answers, and it is null for scenery. A collider outside the world
// searches the hierarchy instead, so a disabled one still names its body.
Rigidbody2D* Collider2D::attachedRigidbody() const { return attach_ != Attach::None ? rb_ : FindRigidbody(); }

// Fills the map from this object's space into the body's and returns false if it is not finite.
// For a compound collider the child's offset and axes are turned back by the body's rotation: with
// the body at (10, 0) turned 90 degrees and the child at (10, 2), the offset (0, 2) becomes (2,
// 0).
bool Collider2D::ComputeFrame(ShapeFrame& f) const {
  Transform& t = gameObject()->transform();
  if (attach_ != Attach::Compound) {
    // The body sits at this object's origin: only scale is left.
    Vec3 s = t.lossyScale();
    f = ShapeFrame{s.x, 0, 0, s.y, 0, 0};
  } else {
    Transform& bt = rb_->gameObject()->transform();
    Vec2 bp = bt.position().xy();
    float br = -bt.rotation();
    Vec2 o = Vec2::Rotate(t.position().xy() - bp, br);
    Vec2 ax = Vec2::Rotate(t.TransformVector({1, 0}), br);
    Vec2 ay = Vec2::Rotate(t.TransformVector({0, 1}), br);
    f = ShapeFrame{ax.x, ax.y, ay.x, ay.y, o.x, o.y};
  }
  // One infinity or NaN among the six makes the whole sum non-finite, so a single test covers
  // them.
  return std::isfinite(f.a + f.b + f.c + f.d + f.tx + f.ty);
}

void Collider2D::Rebuild() {
  Release();
  if (!active_ || !world_) return;
  GameObject* g = gameObject();
  Transform& t = g->transform();
  if (world_->stepping()) return;
  rb_ = FindRigidbody();
  if (rb_) {
    body_ = rb_->EnsureBody();
    // Without a body in this same world the collider stays unattached, with the pointers cleared
    // so that a later Release has nothing to undo.
    if (!body_ || rb_->world() != world_) {
      rb_ = nullptr;
      body_ = nullptr;
      return;
    }
    attach_ = rb_->gameObject() == g ? Attach::OnBody : Attach::Compound;
  } else {
    // A b2BodyDef is static unless its type is set. Box2D takes the angle in radians, while the
    // transform holds degrees.
    b2BodyDef d;
    Vec3 p = t.position();
    d.position = {p.x, p.y};
    d.angle = t.rotation() * kDeg2Rad;
    body_ = world_->world().CreateBody(&d);
    attach_ = Attach::Static;
  }
  serial_ = NextCreationSerial();
  ShapeFrame frame;
  // A zero frame stands in for a non-finite one, so frame_ stays comparable in SameFrame. Boxes
  // and circles of finite size then shrink to the smallest allowed shape at the body's origin;
  // polygons and capsules yield none.
  if (!ComputeFrame(frame)) frame = ShapeFrame{0, 0, 0, 0, 0, 0};
  const float fv[6] = {frame.a, frame.b, frame.c, frame.d, frame.tx, frame.ty};
  std::copy(fv, fv + 6, frame_);
  ShapeList& shapes = Scratch();
  shapes.clear();
  BuildShapes(frame, shapes);
  // The flag is not reset, so a collider warns once however often it is rebuilt.
  if (shapes.empty() && !warnedShape_) {
    warnedShape_ = true;
    Log::Warning(std::string(typeName()) + " on '" + g->name() + "' has no usable shape");
  }
  b2FixtureDef fd;
  fd.density = density_;
  fd.friction = friction();
  fd.restitution = bounciness();
  fd.isSensor = isTrigger_;
  // Contacts name only fixtures, and this pointer leads back to the collider. The fixtures must
  // therefore be gone before the collider is.
  fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixtures_.reserve(shapes.polygons.size() + shapes.circles.size());
  // CreateFixture copies the shape, so the scratch list can be reused straight afterwards.
  for (auto& s : shapes.polygons) { fd.shape = &s; fixtures_.push_back(body_->CreateFixture(&fd)); }
  for (auto& s : shapes.circles) { fd.shape = &s; fixtures_.push_back(body_->CreateFixture(&fd)); }
  layer_ = g->layer();
  seenVersion_ = t.version();
  // On the body's own object this flag also belongs to the rigid body, so it is left as it is;
  // PreStep likewise reads it there without clearing it.
  if (attach_ != Attach::OnBody) t.hasChanged = false;
  if (rb_) {
    // Adding a fixture with density makes Box2D recompute the body's mass from its fixtures, so
    // the mass is reapplied after the last one.
    rb_->AttachCollider(this);
    rb_->ReapplyMass();
  }
}

// The state moves into locals and the members are cleared before anything is destroyed, because
// destroying fixtures can end contacts and call listeners. Those find a detached collider, and a
// second Release does nothing.
void Collider2D::Release() {
  b2Body* body = body_;
  Rigidbody2D* rb = rb_;
  Attach attach = attach_;
  std::vector<b2Fixture*> fixtures;
  fixtures.swap(fixtures_);
  body_ = nullptr;
  rb_ = nullptr;
  attach_ = Attach::None;
  if (world_ && body) {
    // A static body belongs to this collider alone and takes its fixtures with it. A rigid body
    // may carry other colliders' fixtures, so only our own are removed from it.
    if (attach == Attach::Static) {
      world_->world().DestroyBody(body);
    } else {
      for (b2Fixture* f : fixtures) body->DestroyFixture(f);
      if (rb) {
        rb->DetachCollider(this);
        rb->ReapplyMass();
      }
    }
  }
  // The emptied storage goes back, so a collider switched off and on again (a pooled bullet) rebuilds
  // without allocating.
  fixtures.clear();
  // If a call made above has already given the collider new fixtures, they are kept.
  if (fixtures_.empty()) fixtures_.swap(fixtures);
}

// Only forgets the pointers: the fixtures are already destroyed, and passing them to Box2D again
// would free them twice.
void Collider2D::OnFixturesLost() {
  fixtures_.clear();
  body_ = nullptr;
  rb_ = nullptr;
  attach_ = Attach::None;
}

void Collider2D::DetachFromWorld() {
  OnFixturesLost();
  world_ = nullptr;
  worldIndex = -1;
}

// active_ is set before Rebuild, which returns early without it. With no world the collider stays
// active but has no fixtures.
void Collider2D::OnEnable() {
  active_ = true;
  world_ = PhysicsWorld::ForObject(gameObject());
  if (!world_) return;
  world_->Add(this);
  Rebuild();
}

void Collider2D::OnDisable() {
  // Cleared even when destruction is under way, so that setters called before OnDestroy no longer
  // rebuild.
  active_ = false;
  if (destroyRequested() || gameObject()->destroyRequested()) return;  // OnDestroy follows
  Release();
  if (world_) world_->Remove(this);
  // Out of the world's list, the world can no longer tell this collider that it is going away (a scene
  // switch drops the world before its objects); OnEnable finds the world again.
  world_ = nullptr;
}

void Collider2D::OnDestroy() {
  active_ = false;
  Release();
  if (world_) world_->Remove(this);
  world_ = nullptr;
}

// An inactive collider only keeps the new value; OnEnable builds from it later.
void Collider2D::GeometryChanged() {
  if (active_) Rebuild();
}

// Brings the fixtures up to date with layer and transform, doing the least that each kind of
// attachment needs: on the body's own object only scale matters, a static collider moves its body,
// and a compound one rebuilds only if its place relative to the body changed.
void Collider2D::PreStep() {
  GameObject* g = gameObject();
  if (g->layer() != layer_) {
    layer_ = g->layer();
    Refilter();
  }
  if (attach_ == Attach::OnBody || attach_ == Attach::None) {
    if (attach_ == Attach::OnBody) {
      // Scale changes reach the body as a teleport; the fixtures follow here.
      Transform& t = g->transform();
      if (t.hasChanged) {
        ShapeFrame f;
        if (ComputeFrame(f) && !SameFrame(frame_, f)) Rebuild();
      }
    }
    return;
  }
  Transform& t = g->transform();
  // The version is needed beside the flag when two static colliders share an object: the first
  // clears hasChanged, and the second still sees a version that differs from its own seenVersion_.
  const bool moved = attach_ == Attach::Static ? (t.hasChanged || t.version() != seenVersion_) : t.hasChanged;
  if (!moved) return;
  t.hasChanged = false;
  seenVersion_ = t.version();
  if (FindRigidbody() != rb_) {  // re-parented onto or off a body
    Rebuild();
    return;
  }
  if (attach_ == Attach::Static) {
    Vec2 p = t.position().xy();
    float a = t.rotation() * kDeg2Rad;
    // SetTransform also updates the broad phase, so it is skipped when, say, only the scale
    // changed.
    if (body_->GetPosition() != B2(p) || body_->GetAngle() != a) body_->SetTransform(B2(p), a);
  }
  ShapeFrame f;
  // A child carried along by its moving body keeps the same relative frame within the tolerance
  // and is not rebuilt.
  if (ComputeFrame(f) && !SameFrame(frame_, f)) Rebuild();
}

void Collider2D::Refilter() {
  for (b2Fixture* f : fixtures_) f->Refilter();
}

float Collider2D::friction() const {
  if (material_) return material_->friction();
  Rigidbody2D* rb = attachedRigidbody();
  if (rb && rb->sharedMaterial()) return rb->sharedMaterial()->friction();
  return PhysicsMaterial2D::kDefaultFriction;
}
float Collider2D::bounciness() const {
  if (material_) return material_->bounciness();
  Rigidbody2D* rb = attachedRigidbody();
  if (rb && rb->sharedMaterial()) return rb->sharedMaterial()->bounciness();
  return PhysicsMaterial2D::kDefaultBounciness;
}

// Box2D mixes friction and restitution into a contact when the contact is made, so changing the
// fixture alone would leave existing contacts with the old values. The body's list also holds
// other colliders' contacts, hence the test for f.
void Collider2D::RefreshMaterial() {
  if (fixtures_.empty()) return;
  const float fr = friction(), bo = bounciness();
  for (b2Fixture* f : fixtures_) {
    if (f->GetFriction() == fr && f->GetRestitution() == bo) continue;
    f->SetFriction(fr);
    f->SetRestitution(bo);
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
      b2Contact* c = e->contact;
      if (c->GetFixtureA() == f || c->GetFixtureB() == f) {
        c->ResetFriction();
        c->ResetRestitution();
      }
    }
  }
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
  material_ = std::move(m);
  RefreshMaterial();
}

void Collider2D::SetIsTrigger(bool on) {
  // A rebuild ends the current contacts, so an unchanged value must not cause one.
  if (on == isTrigger_) return;
  isTrigger_ = on;
  GeometryChanged();
}
void Collider2D::SetOffset(Vec2 o) {
  offset_ = o;
  GeometryChanged();
}
// Non-finite values are ignored and negative ones become 0. Setting a fixture's density does not
// update the body's mass in Box2D; ReapplyMass follows for that.
void Collider2D::SetDensity(float d) {
  if (!std::isfinite(d)) return;
  density_ = std::max(0.0f, d);
  for (b2Fixture* f : fixtures_) f->SetDensity(density_);
  if (rb_) rb_->ReapplyMass();
}

// ---- geometry queries ----------------------------------------------------------------------------

Bounds Collider2D::bounds() const {
  if (fixtures_.empty() || !body_) return {gameObject()->transform().position().xy(), {0, 0}};
  b2AABB box;
  box.lowerBound = box.upperBound = body_->GetPosition();
  bool first = true;
  for (b2Fixture* f : fixtures_) {
    const b2Shape* s = f->GetShape();
    for (int i = 0; i < s->GetChildCount(); ++i) {
      b2AABB a;
      s->ComputeAABB(&a, body_->GetTransform(), i);
      // The first shape replaces the starting box instead of joining it. Otherwise a unit box
      // offset by 5 from a body at the origin would report 0 to 5.5 instead of about 4.5 to 5.5.
      if (first) box = a;
      else box.Combine(a);
      first = false;
    }
  }
  Vec2 lo = V2(box.lowerBound), hi = V2(box.upperBound);
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Measures the distance from a point of zero radius to each shape and keeps the nearest surface
// point.
Vec2 Collider2D::ClosestPoint(Vec2 position) const {
  if (fixtures_.empty() || !body_) return position;
  b2Vec2 p = B2(position);
  b2DistanceProxy point;
  // The proxy only points at p, so p must outlive the queries in the loop.
  point.m_vertices = &p;
  point.m_count = 1;
  point.m_radius = 0;
  float best = b2_maxFloat;
  Vec2 result = position;
  for (b2Fixture* f : fixtures_) {
    const b2Shape* s = f->GetShape();
    for (int i = 0; i < s->GetChildCount(); ++i) {
      b2DistanceInput in;
      in.proxyA = point;
      in.proxyB.Set(s, i);
      in.transformA.SetIdentity();
      in.transformB = body_->GetTransform();
      // Counts the shapes' radii, without which a circle would be measured to its centre.
      in.useRadii = true;
      b2SimplexCache cache;
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &in);
      if (out.distance <= 0) return position;
      if (out.distance < best) {
        best = out.distance;
        result = V2(out.pointB);
      }
    }
  }
  return result;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(B2(point))) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  if (!other || fixtures_.empty() || !body_) return false;
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    // A contact exists as soon as the bounding boxes overlap, so the pair may not be touching yet.
    if (!c->IsTouching()) continue;
    const Collider2D* a = ColliderOf(c->GetFixtureA());
    const Collider2D* b = ColliderOf(c->GetFixtureB());
    if ((a == this && b == other) || (a == other && b == this)) return true;
  }
  return false;
}

bool Collider2D::IsTouchingLayers(int mask) const {
  if (fixtures_.empty() || !body_) return false;
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    const Collider2D* a = ColliderOf(c->GetFixtureA());
    const Collider2D* b = ColliderOf(c->GetFixtureB());
    // The body's list includes contacts of its other colliders; those give null here and are
    // skipped.
    const Collider2D* other = a == this ? b : (b == this ? a : nullptr);
    // With mask 4 and layer 2, 4 >> 2 leaves 1, a match. The unsigned cast and the & 31 keep the
    // shift well defined for mask −1 and for any layer number.
    if (other && ((static_cast<uint32_t>(mask) >> (other->gameObject()->layer() & 31)) & 1u)) return true;
  }
  return false;
}

// ---- serialised fields ---------------------------------------------------------------------------

void Collider2D::Serialize(Archive& ar) {
  ar.Field("isTrigger", isTrigger_);
  ar.Field("offset", offset_);
  ar.Field("density", density_);
  // −1 stands for no material of its own. On reading, friction 0.2 with bounciness −1 gives a
  // material with the default bounciness, and −1 for both leaves material_ unchanged.
  float friction = material_ ? material_->friction() : -1, bounciness = material_ ? material_->bounciness() : -1;
  ar.Field("friction", friction);
  ar.Field("bounciness", bounciness);
  if (ar.reading() && (friction >= 0 || bounciness >= 0))
    material_ = PhysicsMaterial2D::Shared(friction >= 0 ? friction : PhysicsMaterial2D::kDefaultFriction,
                                          bounciness >= 0 ? bounciness : PhysicsMaterial2D::kDefaultBounciness);
  SerializeShape(ar);
  // Runs after SerializeShape because the fields were filled without their setters, and the
  // fixtures must reflect all of them.
  if (ar.reading() && active_) Rebuild();
}

void BoxCollider2D::SerializeShape(Archive& ar) {
  ar.Field("size", size_);
  ar.Field("edgeRadius", edgeRadius_);
}
void CircleCollider2D::SerializeShape(Archive& ar) { ar.Field("radius", radius_); }
void PolygonCollider2D::SerializeShape(Archive& ar) { ar.Field("points", points_); }
void CapsuleCollider2D::SerializeShape(Archive& ar) {
  ar.Field("size", size_);
  ar.Enum("direction", direction_);
}

}  // namespace engine
