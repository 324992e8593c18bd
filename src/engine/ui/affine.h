// A 2D affine map (rotation, scale, translation), composed down the UI tree by the layout pass.
#pragma once
#include <cmath>

#include "engine/core/math.h"

namespace engine {

struct UIAffine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  UIAffine operator*(const UIAffine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  UIAffine Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float id = 1.0f / det;
    UIAffine r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  // Axis-aligned without rotation or shear (lets clip rects and text stay crisp).
  bool axisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f; }
  // Uniform-ish scale, for sizing glyphs.
  float scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
  static UIAffine TRS(Vec2 p, float degrees, Vec2 s) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
  }
};

}  // namespace engine
