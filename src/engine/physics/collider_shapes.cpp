/*
 * Collider sizes and points become Box2D polygons and circles in body space. Each BuildShapes maps
 * its geometry through the frame and passes it to AddBox, AddCircle or AddConvex, which append to
 * the caller's list. Those helpers turn away non-finite input before adding anything and raise
 * tiny boxes and circles to a minimum size, while polygons without area are dropped. The list can
 * therefore stay empty, and the caller has to allow for that.
 */
#include "engine/physics/collider_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"

namespace engine {

void AddBox(ShapeList& out, Vec2 center, Vec2 half, float angle, float radius) {
  if (!std::isfinite(center.x + center.y + half.x + half.y + angle)) return;
  b2PolygonShape& s = out.polygons.emplace_back();
  // Mirrored scales make half sizes negative; only their magnitude counts.
  float hx = std::max(std::fabs(half.x), kMinHalfSize), hy = std::max(std::fabs(half.y), kMinHalfSize);
  if (center.x == 0 && center.y == 0 && angle == 0) s.SetAsBox(hx, hy);
  else s.SetAsBox(hx, hy, b2Vec2(center.x, center.y), angle);
  // Box2D polygons already have a thin skin radius, which is kept unless the wanted radius is
  // larger.
  if (radius > s.m_radius) s.m_radius = radius;
}

void AddCircle(ShapeList& out, Vec2 center, float radius) {
  if (!std::isfinite(center.x + center.y + radius)) return;
  b2CircleShape& s = out.circles.emplace_back();
  s.m_p.Set(center.x, center.y);
  s.m_radius = std::max(std::fabs(radius), kMinHalfSize);
}

bool AddConvex(ShapeList& out, const Vec2* pts, int count) {
  // The same welding Box2D does, so its hull never comes out degenerate.
  b2Vec2 ps[b2_maxPolygonVertices];
  int n = 0;
  // Squared distance, to match b2DistanceSquared: with Box2D's default slop of 0.005, points
  // closer than 0.0025 count as one.
  const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
  for (int i = 0; i < count && n < b2_maxPolygonVertices; ++i) {
    b2Vec2 v(pts[i].x, pts[i].y);
    if (!v.IsValid()) return false;
    bool unique = true;
    for (int j = 0; j < n; ++j)
      if (b2DistanceSquared(v, ps[j]) < weld) { unique = false; break; }
    if (unique) ps[n++] = v;
  }
  if (n < 3) return false;
  // Enough area (Box2D asserts on less) and not all on one line.
  double area = 0;
  // Sums a fan of triangles around the first point: a unit square gives 0.5 + 0.5 = 1, points on
  // one line give 0.
  for (int i = 1; i + 1 < n; ++i) {
    b2Vec2 e1 = ps[i] - ps[0], e2 = ps[i + 1] - ps[0];
    area += 0.5 * std::fabs(static_cast<double>(e1.x) * e2.y - static_cast<double>(e1.y) * e2.x);
  }
  if (area < 1e-6) return false;
  out.polygons.emplace_back().Set(ps, n);
  return true;
}

// ---- the shapes of each collider kind ------------------------------------------------------------

namespace {
float Len(Vec2 v) { return v.Length(); }
float AngleOf(Vec2 v) { return std::atan2(v.y, v.x); }
// The dot product is compared relative to the axis lengths, so the test does not depend on scale.
// An axis of zero length passes.
bool Orthogonal(const ShapeFrame& f) {
  float dot = f.a * f.c + f.b * f.d;
  return std::fabs(dot) <= 1e-5f * std::max(1e-12f, Len(f.xAxis()) * Len(f.yAxis()));
}
}  // namespace

void BoxCollider2D::BuildShapes(const ShapeFrame& f, ShapeList& out) const {
  Vec2 half = size_ * 0.5f;
  Vec2 center = f.Apply(offset());
  float sx = Len(f.xAxis()), sy = Len(f.yAxis());
  float radius = edgeRadius_ * std::max(sx, sy);
  // A box of size (2, 1) under scale (−3, 2) gets half sizes 3 and 1.
  if (f.axisAligned()) {
    AddBox(out, center, {half.x * std::fabs(f.a), half.y * std::fabs(f.d)}, 0, radius);
  } else if (Orthogonal(f)) {
    AddBox(out, center, {half.x * sx, half.y * sy}, AngleOf(f.xAxis()), radius);
  } else {
    // A child turned under an unevenly scaled parent is sheared into a parallelogram, which no box
    // at an angle can represent, so its corners are mapped one by one.
    Vec2 o = offset();
    Vec2 pts[4] = {f.Apply(o + Vec2{-half.x, -half.y}), f.Apply(o + Vec2{half.x, -half.y}),
                   f.Apply(o + Vec2{half.x, half.y}), f.Apply(o + Vec2{-half.x, half.y})};
    if (AddConvex(out, pts, 4) && radius > out.polygons.back().m_radius) out.polygons.back().m_radius = radius;
  }
}

void CircleCollider2D::BuildShapes(const ShapeFrame& f, ShapeList& out) const {
  float scale = std::max(Len(f.xAxis()), Len(f.yAxis()));
  AddCircle(out, f.Apply(offset()), radius_ * scale);
}

void PolygonCollider2D::BuildShapes(const ShapeFrame& f, ShapeList& out) const {
  std::vector<Vec2> pts;
  pts.reserve(points_.size());
  // The offset is added before mapping, so it is scaled and turned with the points.
  for (const Vec2& p : points_) pts.push_back(f.Apply(p + offset()));
  for (const auto& piece : DecomposePolygon(pts, b2_maxPolygonVertices))
    AddConvex(out, piece.data(), static_cast<int>(piece.size()));
}

void CapsuleCollider2D::BuildShapes(const ShapeFrame& f, ShapeList& out) const {
  Vec2 ax = f.xAxis(), ay = f.yAxis();
  float sx = Len(ax), sy = Len(ay);
  // The axes are divided by their lengths next, so a zero scale yields no shape.
  if (sx <= 0 || sy <= 0) return;
  Vec2 ux = ax / sx, uy = ay / sy;
  float w = std::fabs(size_.x) * sx, h = std::fabs(size_.y) * sy;
  Vec2 center = f.Apply(offset());
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float across = vertical ? w : h, along = vertical ? h : w;
  Vec2 axis = vertical ? uy : ux;
  float r = across * 0.5f;
  // Half the straight part between the round ends. The default size (0.5, 1) at scale 1 gives r =
  // 0.25 and 0.5 − 0.25 = 0.25. A vertical (1, 0.5) gives 0.25 − 0.5 = −0.25 and becomes a circle
  // of radius 0.5.
  float halfSegment = along * 0.5f - r;
  if (halfSegment <= kMinHalfSize) {
    AddCircle(out, center, std::max(r, along * 0.5f));
    return;
  }
  Vec2 half = vertical ? Vec2{r, halfSegment} : Vec2{halfSegment, r};
  // The half sizes are already in x, y order, so the x axis gives the angle for both directions.
  AddBox(out, center, half, AngleOf(ux));
  AddCircle(out, center + axis * halfSegment, r);
  AddCircle(out, center - axis * halfSegment, r);
}

}  // namespace engine
