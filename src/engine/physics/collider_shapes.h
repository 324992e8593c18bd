// Internal to the physics module: turning collider geometry into valid Box2D shapes.
#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/math.h"

namespace engine {

// Maps a point of the collider's object space into its body's space: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct ShapeFrame {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Vec2 xAxis() const { return {a, b}; }
  Vec2 yAxis() const { return {c, d}; }
  bool axisAligned() const { return b == 0 && c == 0; }
};

struct ShapeList {
  std::vector<b2PolygonShape> polygons;
  std::vector<b2CircleShape> circles;
  void clear() { polygons.clear(); circles.clear(); }
  bool empty() const { return polygons.empty() && circles.empty(); }
};

// Smallest half size and radius a shape keeps, so the world never sees a degenerate one.
constexpr float kMinHalfSize = 0.5f * b2_linearSlop;

// Adds a box (half sizes along the frame's axes around a body-space centre).
void AddBox(ShapeList& out, Vec2 center, Vec2 halfSize, float angleRad, float radius = 0);
void AddCircle(ShapeList& out, Vec2 center, float radius);
// Adds a convex polygon if Box2D can take it (at least three points that do not weld together, some
// area); false otherwise.
bool AddConvex(ShapeList& out, const Vec2* points, int count);

// Cuts a simple polygon (either winding) into convex pieces of at most maxVertices, counter-clockwise.
// Repeated points and collinear runs are dropped first; an empty result means no usable area.
std::vector<std::vector<Vec2>> DecomposePolygon(const std::vector<Vec2>& points, int maxVertices);

}  // namespace engine
