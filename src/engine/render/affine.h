// Render-internal: a transform's local-to-world mapping as an affine map, taken once per renderer.
#pragma once
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

struct Affine2 {
  Vec2 origin, ax{1, 0}, ay{0, 1};
  static Affine2 Of(const Transform& t) {
    Vec2 o = t.TransformPoint({0, 0, 0}).xy();
    return {o, t.TransformPoint({1, 0, 0}).xy() - o, t.TransformPoint({0, 1, 0}).xy() - o};
  }
  Vec2 Apply(Vec2 p) const { return origin + ax * p.x + ay * p.y; }
  Vec2 ApplyVector(Vec2 v) const { return ax * v.x + ay * v.y; }
};

// The box around a set of points.
struct BoundsBuilder {
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  void Add(Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Bounds Get(Vec2 fallback, float pad = 0) const {
    if (lo.x > hi.x) return {fallback, {0, 0}};
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vec2{pad, pad}};
  }
};

}  // namespace engine
