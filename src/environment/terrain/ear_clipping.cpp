/*
 * Cuts a clockwise outline into triangles by removing one corner at a time from a linked ring.
 * ClipEars looks for a corner that does not turn outward and whose triangle with its two
 * neighbours holds no other remaining corner, tested by IsInside. It records that triangle and
 * unlinks the corner, while the corners themselves stay unchanged.
 */
#include "environment/terrain/ear_clipping.h"

namespace Wreckfall::Environment {
namespace {
using engine::Vec2;

float CrossZ(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// w lies strictly on the same side of v as u, and strictly on the same side of u as v.
bool IsInTheSmallAngle(Vec2 u, Vec2 v, Vec2 w) {
  return CrossZ(v, u) * CrossZ(v, w) > 0 && CrossZ(u, v) * CrossZ(u, w) > 0;
}

struct Node {
  int index;
  int next, prev;
};
}  // namespace

bool IsInside(Vec2 a, Vec2 b, Vec2 c, Vec2 x) {
  return IsInTheSmallAngle(b - a, c - a, x - a) && IsInTheSmallAngle(a - b, c - b, x - b) &&
         IsInTheSmallAngle(a - c, b - c, x - c);
}

std::vector<int> ClipEars(const std::vector<engine::Vec3>& corners) {
  std::vector<int> triangles;
  const int n = static_cast<int>(corners.size());
  if (n < 3) return triangles;
  std::vector<Node> ring(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) ring[static_cast<size_t>(i)] = {i, (i + 1) % n, (i + n - 1) % n};
  auto at = [&](int node) -> Node& { return ring[static_cast<size_t>(node)]; };
  auto pos = [&](int node) { return corners[static_cast<size_t>(at(node).index)].xy(); };
  int start = 0;
  // A full cut of n corners gives n - 2 triangles, so a square takes two passes. A pass without an
  // ear leaves the ring unchanged.
  for (int pass = 0; pass < n - 2; ++pass) {
    for (int cand = at(start).next; cand != start; cand = at(cand).next) {
      int p = at(cand).prev, s = at(cand).next;
      Vec2 pc = pos(p), cc = pos(cand), sc = pos(s);
      // Going (0,0), (0,1), (1,1) gives -1, a convex corner; a straight run gives 0 and passes
      // too.
      if (CrossZ(cc - pc, sc - cc) > 0) continue;  // reflex for a clockwise outline
      bool blocked = false;
      for (int o = at(s).next; o != p; o = at(o).next) {
        if (IsInside(cc, pc, sc, pos(o))) { blocked = true; break; }
      }
      if (blocked) continue;
      at(p).next = s;
      at(s).prev = p;
      triangles.insert(triangles.end(), {at(p).index, at(cand).index, at(s).index});
      start = s;
      break;
    }
  }
  return triangles;
}

}  // namespace Wreckfall::Environment
