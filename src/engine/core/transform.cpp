/*
 * Computes world poses from chains of local ones and keeps the parent and child links in step. No
 * world value is stored: a query walks up parent_, and a world setter converts its value into the
 * parent's space and stores the local result. Changes travel down children_ instead, through
 * MarkChanged() for moves by code and BumpVersion() for silent pose writes. A transform without a
 * parent is listed through its owner in the scene's roots_, so re-parenting has to update both
 * kinds of list.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
// A 2D matrix with columns (a, b) and (c, d), a translation, and a z that is added along the chain
// but not rotated or scaled.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, z = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // The right operand acts first: (m * n).Apply(p) equals m.Apply(n.Apply(p)), which is why
  // parents go on the left.
  Affine operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b; r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d; r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx; r.ty = b * o.tx + d * o.ty + ty;
    r.z = z + o.z;
    return r;
  }
  Affine Inverse() const {
    float det = a * d - b * c;
    // A scale of 0 on x or y has no inverse. The identity comes back instead, so callers get their
    // input unchanged and nothing is divided by zero.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Affine r;
    r.a = d * id; r.b = -b * id; r.c = -c * id; r.d = a * id;
    r.tx = -(r.a * tx + r.c * ty); r.ty = -(r.b * tx + r.d * ty);
    r.z = -z;
    return r;
  }
};
// Scales, then rotates, then moves. With 90 degrees and a scale of (2, 1) the columns are (0, 2)
// and (-1, 0), so the point (1, 0) lands at p + (0, 2).
Affine LocalMatrix(Vec3 p, float deg, Vec3 s) {
  if (deg == 0) return {s.x, 0, 0, s.y, p.x, p.y, p.z};  // containers are mostly unrotated
  float r = deg * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, p.z};
}
Affine WorldMatrix(const Transform* t) {
  Affine m = LocalMatrix(t->localPosition(), t->localRotation(), t->localScale());
  for (const Transform* p = t->parent(); p; p = p->parent())
    m = LocalMatrix(p->localPosition(), p->localRotation(), p->localScale()) * m;
  return m;
}
}  // namespace

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  Affine m = WorldMatrix(parent_);
  Vec2 p = m.Apply(localPosition_.xy());
  return {p.x, p.y, m.z + localPosition_.z};
}
float Transform::rotation() const {
  float r = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
  return s;
}
void Transform::SetPosition(Vec3 world) {
  if (!parent_) { SetLocalPosition(world); return; }
  Affine inv = WorldMatrix(parent_).Inverse();
  Vec2 p = inv.Apply(world.xy());
  SetLocalPosition({p.x, p.y, world.z + inv.z});
}
void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.0f));
}
void Transform::SetPositionAndRotation(Vec3 world, float worldDegrees) {
  SetPosition(world);
  SetRotation(worldDegrees);
}
// Leaves local z and hasChanged alone, here and in the children, while BumpVersion() still tells
// readers of version() that the subtree moved.
void Transform::SetWorldPoseSilently(Vec2 world, float degrees) {
  if (!parent_) {
    localPosition_.x = world.x; localPosition_.y = world.y;
    localRotation_ = degrees;
  } else {
    Vec2 p = WorldMatrix(parent_).Inverse().Apply(world);
    localPosition_.x = p.x; localPosition_.y = p.y;
    localRotation_ = degrees - parent_->rotation();
  }
  BumpVersion();
}

void Transform::BumpVersion() {
  ++version_;
  for (Transform* c : children_) c->BumpVersion();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Affine m = WorldMatrix(this);
  Vec2 p = m.Apply(local.xy());
  return {p.x, p.y, m.z + local.z};
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Affine inv = WorldMatrix(this).Inverse();
  Vec2 p = inv.Apply(world.xy());
  return {p.x, p.y, world.z + inv.z};
}
Vec2 Transform::TransformDirection(Vec2 local) const { return Vec2::Rotate(local, rotation()); }
Vec2 Transform::InverseTransformDirection(Vec2 world) const { return Vec2::Rotate(world, -rotation()); }
Vec2 Transform::TransformVector(Vec2 local) const { return WorldMatrix(this).ApplyVector(local); }
Vec2 Transform::InverseTransformVector(Vec2 world) const { return WorldMatrix(this).Inverse().ApplyVector(world); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Recurses through the whole subtree, as a child's world pose shifts with its ancestors. The local
// setters come through here, so moving a transform costs a visit to each of its descendants.
void Transform::MarkChanged() {
  hasChanged = true;
  ++version_;
  for (Transform* c : children_) c->MarkChanged();
}

// Reads owner_->scene_ to find the root list, so it has to run while the owner still belongs to
// its old scene.
void Transform::DetachFromParent() {
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    parent_ = nullptr;
  } else if (Scene* s = owner_->scene_) {
    auto& v = s->roots_;
    v.erase(std::remove(v.begin(), v.end(), owner_), v.end());
  }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // World values are read before the links change, as they are composed through parent_.
  Vec3 wp = position();
  float wr = rotation();
  Vec3 ws = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    if (newParent->owner_->scene_ != owner_->scene_) owner_->SetSceneRecursive(newParent->owner_->scene_);
  } else if (Scene* s = owner_->scene_) {
    s->roots_.push_back(owner_);
  }
  if (worldPositionStays) {
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    // Divides the parent's scale out: a world scale of 3 under a parent of 2 gives 1.5. A parent
    // scale near 0 would blow up the quotient, so the world scale is then used as it is.
    auto safe = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
    localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    localRotation_ = wr - (newParent ? newParent->rotation() : 0.0f);
    if (newParent) {
      Affine inv = WorldMatrix(newParent).Inverse();
      Vec2 p = inv.Apply(wp.xy());
      localPosition_ = {p.x, p.y, wp.z + inv.z};
    } else {
      localPosition_ = wp;
    }
  }
  MarkChanged();
  owner_->RefreshActiveInHierarchy();
}

int Transform::GetSiblingIndex() const {
  const auto& v = parent_ ? parent_->children_ : std::vector<Transform*>{};
  if (!parent_) {
    if (Scene* s = owner_->scene_) {
      auto it = std::find(s->roots_.begin(), s->roots_.end(), owner_);
      return it == s->roots_.end() ? 0 : static_cast<int>(it - s->roots_.begin());
    }
    return 0;
  }
  auto it = std::find(v.begin(), v.end(), this);
  return static_cast<int>(it - v.begin());
}
// The index counts places in the list without this transform: in A, B, C, moving A to 2 leaves B,
// C and inserts at the end, giving B, C, A. Roots stay where they are.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}
// childCount() is one past the last place left after the removal; the clamp brings it back.
void Transform::SetAsLastSibling() { if (parent_) SetSiblingIndex(parent_->childCount()); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

// Takes the first child with a matching name at each level and does not go back to try a namesake.
// An empty path gives null, and "a/" gives the same as "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_->name() == part) { next = c; break; }
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

}  // namespace engine
