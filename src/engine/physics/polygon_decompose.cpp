// Ear clipping into triangles, then merging neighbours across shared diagonals while the union stays
// convex and small enough (Hertel–Mehlhorn), which keeps the piece count near the minimum.
#include <cmath>
#include <vector>

#include "engine/physics/collider_shapes.h"

namespace engine {
namespace {

double Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}
double SignedArea(const std::vector<Vec2>& p) {
  double s = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vec2& a = p[i];
    const Vec2& b = p[(i + 1) % n];
    s += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return s * 0.5;
}

std::vector<Vec2> Clean(const std::vector<Vec2>& in, double eps) {
  std::vector<Vec2> p;
  for (const Vec2& v : in) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
    if (!p.empty() && (v - p.back()).Length() <= eps) continue;
    p.push_back(v);
  }
  while (p.size() > 1 && (p.front() - p.back()).Length() <= eps) p.pop_back();
  // Drop collinear points until none is left (each removal can expose another).
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      size_t n = p.size();
      const Vec2& a = p[(i + n - 1) % n];
      const Vec2& b = p[i];
      const Vec2& c = p[(i + 1) % n];
      double len = (c - a).Length();
      if (std::fabs(Cross(a, b, c)) <= eps * std::max(len, 1e-6) ) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
        --i;
      }
    }
  }
  return p;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Inclusive of edges: a point on the ear's edge blocks the ear (keeps keyholes sound).
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool ConvexCCW(const std::vector<Vec2>& pts, const std::vector<int>& poly) {
  size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    if (Cross(pts[static_cast<size_t>(poly[i])], pts[static_cast<size_t>(poly[(i + 1) % n])],
              pts[static_cast<size_t>(poly[(i + 2) % n])]) < -1e-9)
      return false;
  }
  return true;
}

}  // namespace

std::vector<std::vector<Vec2>> DecomposePolygon(const std::vector<Vec2>& input, int maxVertices) {
  std::vector<Vec2> pts = Clean(input, 0.5 * b2_linearSlop);
  if (pts.size() < 3) return {};
  double area = SignedArea(pts);
  if (std::fabs(area) < 1e-6) return {};
  if (area < 0) std::reverse(pts.begin(), pts.end());
  const int n = static_cast<int>(pts.size());

  std::vector<std::vector<int>> pieces;
  {
    std::vector<int> all(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) all[static_cast<size_t>(i)] = i;
    if (ConvexCCW(pts, all) && n <= maxVertices) return {pts};
  }

  // Ear clipping.
  std::vector<int> ring(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) ring[static_cast<size_t>(i)] = i;
  std::vector<std::vector<int>> tris;
  int guard = 0;
  while (ring.size() > 3 && guard++ < n * n) {
    size_t m = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < m; ++i) {
      int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      const Vec2 &a = pts[static_cast<size_t>(ia)], &b = pts[static_cast<size_t>(ib)], &c = pts[static_cast<size_t>(ic)];
      if (Cross(a, b, c) <= 1e-12) continue;  // reflex or flat
      bool blocked = false;
      for (size_t k = 0; k < m && !blocked; ++k) {
        int ik = ring[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        const Vec2& q = pts[static_cast<size_t>(ik)];
        if (q == a || q == b || q == c) continue;
        blocked = InTriangle(q, a, b, c);
      }
      if (blocked) continue;
      tris.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // Not a simple polygon (self-touching or crossing): drop the flattest corner and go on.
      size_t worst = 0;
      double worstCross = 1e300;
      for (size_t i = 0; i < m; ++i) {
        double cr = std::fabs(Cross(pts[static_cast<size_t>(ring[(i + m - 1) % m])], pts[static_cast<size_t>(ring[i])],
                                    pts[static_cast<size_t>(ring[(i + 1) % m])]));
        if (cr < worstCross) { worstCross = cr; worst = i; }
      }
      ring.erase(ring.begin() + static_cast<long>(worst));
    }
  }
  if (ring.size() == 3 && Cross(pts[static_cast<size_t>(ring[0])], pts[static_cast<size_t>(ring[1])],
                                pts[static_cast<size_t>(ring[2])]) > 1e-12)
    tris.push_back(ring);
  pieces = std::move(tris);

  // Merge neighbours across shared edges while convex and small enough.
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t p = 0; p < pieces.size() && !merged; ++p) {
      for (size_t q = p + 1; q < pieces.size() && !merged; ++q) {
        auto& A = pieces[p];
        auto& B = pieces[q];
        if (static_cast<int>(A.size() + B.size()) - 2 > maxVertices) continue;
        for (size_t i = 0; i < A.size() && !merged; ++i) {
          int u = A[i], v = A[(i + 1) % A.size()];
          for (size_t j = 0; j < B.size(); ++j) {
            if (B[j] != v || B[(j + 1) % B.size()] != u) continue;
            // A: ... u v ...; B: ... v u ...; the union runs A from v round to u, then B from u round to v.
            std::vector<int> uni;
            for (size_t k = 0; k < A.size(); ++k) uni.push_back(A[(i + 1 + k) % A.size()]);  // v ... u
            for (size_t k = 2; k < B.size(); ++k) uni.push_back(B[(j + k) % B.size()]);      // after u ... before v
            if (ConvexCCW(pts, uni)) {
              A = std::move(uni);
              pieces.erase(pieces.begin() + static_cast<long>(q));
              merged = true;
            }
            break;
          }
        }
      }
    }
  }

  std::vector<std::vector<Vec2>> out;
  out.reserve(pieces.size());
  for (auto& piece : pieces) {
    std::vector<Vec2> poly;
    for (int i : piece) poly.push_back(pts[static_cast<size_t>(i)]);
    out.push_back(std::move(poly));
  }
  return out;
}

}  // namespace engine
