/*
 * Turns a list of points into a band of triangles in the shared batch. DrawPolyline drops repeated
 * points, adds two vertices per remaining point, one on either side along the joint's normal, then
 * links neighbouring pairs with two triangles each. Widths and colours are read by the point's
 * index, so both lists must be at least as long as the points.
 */
#include "engine/render/polyline.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }
}

void DrawPolyline(DrawContext& ctx, const std::vector<Vec2>& inPts, const std::vector<float>& inWidths,
                  const std::vector<Color>& inColors, bool loop) {
  // Repeated points have no direction; drop them.
  std::vector<Vec2> pts;
  std::vector<float> widths;
  std::vector<Color> colors;
  for (size_t i = 0; i < inPts.size(); ++i) {
    if (!pts.empty() && (inPts[i] - pts.back()).SqrLength() < 1e-12f) continue;
    pts.push_back(inPts[i]);
    widths.push_back(inWidths[i]);
    colors.push_back(inColors[i]);
  }
  // A loop whose last point repeats its first would have a closing segment without direction.
  if (loop && pts.size() > 2 && (pts.front() - pts.back()).SqrLength() < 1e-12f) {
    pts.pop_back(); widths.pop_back(); colors.pop_back();
  }
  const size_t n = pts.size();
  if (n < 2) return;
  const bool closed = loop && n > 2;
  int base = ctx.batch->Begin(nullptr);
  auto segDir = [&](size_t a, size_t b) { return (pts[b] - pts[a]).Normalized(); };
  for (size_t i = 0; i < n; ++i) {
    Vec2 normal;
    float scale = 1;
    bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
    if (hasPrev && hasNext) {
      Vec2 n0 = Perp(segDir(i == 0 ? n - 1 : i - 1, i)), n1 = Perp(segDir(i, (i + 1) % n));
      Vec2 miter = (n0 + n1).Normalized();
      if (miter.SqrLength() < 1e-6f) miter = n1;  // folds straight back
      float d = Vec2::Dot(miter, n1);
      // Lengthening the offset keeps the band's width through a bend: a right-angle corner has d
      // 0.707 and scale 1.41.
      scale = 1.0f / std::max(d, 0.25f);           // a sharp corner is capped at four times the width
      normal = miter;
    } else {
      normal = Perp(hasNext ? segDir(i, i + 1) : segDir(i - 1, i));
    }
    Vec2 off = normal * (widths[i] * 0.5f * scale);
    SDL_Color c = ToSdl(colors[i]);
    ctx.batch->Vertex(ctx.ToScreen(pts[i] + off), c, {0, 0});
    ctx.batch->Vertex(ctx.ToScreen(pts[i] - off), c, {0, 0});
  }
  size_t segs = closed ? n : n - 1;
  for (size_t s = 0; s < segs; ++s) {
    // The modulo joins the last pair to the first when closed.
    int a = base + static_cast<int>(2 * s), b = base + static_cast<int>(2 * ((s + 1) % n));
    for (int k : {a, a + 1, b + 1, a, b + 1, b}) ctx.batch->Index(k);
  }
}

}  // namespace engine
