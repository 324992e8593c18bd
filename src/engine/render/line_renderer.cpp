/*
 * Keeps a list of points and turns it into a polyline whose width and colour change with distance.
 * Drawing and bounds both start from WorldPoints, so they agree on where the line lies, and only x
 * and y count there.
 */
#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/render/affine.h"
#include "engine/render/polyline.h"

namespace engine {

// A negative count empties the list rather than wrapping to a huge size in the cast.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }
void LineRenderer::SetPosition(int i, Vec3 p) {
  if (i >= 0 && i < positionCount()) positions_[static_cast<size_t>(i)] = p;
}
Vec3 LineRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? positions_[static_cast<size_t>(i)] : Vec3{};
}
void LineRenderer::SetPositions(const std::vector<Vec3>& p) { positions_ = p; }

namespace {
std::vector<Vec2> WorldPoints(const LineRenderer& l) {
  std::vector<Vec2> out;
  out.reserve(l.positions().size());
  if (l.useWorldSpace) {
    for (auto& p : l.positions()) out.push_back(p.xy());
  } else {
    Affine2 m = Affine2::Of(l.transform());
    for (auto& p : l.positions()) out.push_back(m.Apply(p.xy()));
  }
  return out;
}
}  // namespace

Bounds LineRenderer::bounds() const {
  BoundsBuilder bb;
  for (Vec2 p : WorldPoints(*this)) bb.Add(p);
  // The second argument is twice the widest full width: widths 0.1 and 0.3 with multiplier 2 give
  // 1.2. The absolute values keep it from going negative.
  return bb.Get(transform().position().xy(), 2.0f * std::max(std::fabs(startWidth), std::fabs(endWidth)) *
                                                 std::fabs(widthMultiplier));
}

void LineRenderer::Draw(DrawContext& ctx) {
  std::vector<Vec2> pts = WorldPoints(*this);
  if (pts.size() < 2) return;
  // Width and colour follow the distance along the line.
  std::vector<float> along(pts.size(), 0);
  // Running distance to each point: points at x = 0, 1 and 4 give 0, 1 and 4, so t below is 0,
  // 0.25 and 1. The closing stretch of a loop is not counted.
  for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
  // When all points coincide the length is 0; dividing by 1 instead gives t = 0 throughout, hence
  // the start width and colour.
  float total = along.back() > 0 ? along.back() : 1;
  std::vector<float> widths(pts.size());
  std::vector<Color> colors(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    float t = along[i] / total;
    widths[i] = Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier;
    colors[i] = Color::Lerp(startColor, endColor, t);
  }
  DrawPolyline(ctx, pts, widths, colors, loop);
}

// Points go through the archive as 2D: z is not written, and reading sets it to 0.
void LineRenderer::Serialize(Archive& a) {
  std::vector<Vec2> pts;
  for (auto& p : positions_) pts.push_back(p.xy());
  a.Field("positions", pts);
  if (a.reading()) {
    positions_.clear();
    for (auto& p : pts) positions_.push_back({p, 0});
  }
  a.Field("useWorldSpace", useWorldSpace);
  a.Field("loop", loop);
  a.Field("startWidth", startWidth);
  a.Field("endWidth", endWidth);
  a.Field("widthMultiplier", widthMultiplier);
  a.Field("startColor", startColor);
  a.Field("endColor", endColor);
  SerializeRenderer(a);
}

WF_REGISTER_COMPONENT(LineRenderer);

}  // namespace engine
