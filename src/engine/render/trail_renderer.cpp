/*
 * Records where a moving object has been and draws that path as a polyline. LateUpdate first drops
 * expired points, then may append the current position, which keeps points_ ordered oldest first.
 * Draw walks it backwards and works out width and colour from each point's age, so fading needs no
 * stored state.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/affine.h"
#include "engine/render/polyline.h"

namespace engine {

void TrailRenderer::Clear() { points_.clear(); }

Vec3 TrailRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? points_[static_cast<size_t>(i)].position : Vec3{};
}

void TrailRenderer::LateUpdate() {
  float now = Time::time();
  std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
  if (!emitting) return;
  Vec3 pos = transform().position();
  // Only x and y count, and at most one point is added per call: with minVertexDistance 0.1, a
  // jump of 0.25 adds one point, not two. Once all points have expired, a resting object drops a
  // new one.
  if (points_.empty() || Vec2::Distance(points_.back().position.xy(), pos.xy()) >= minVertexDistance)
    points_.push_back({pos, now});
}

Bounds TrailRenderer::bounds() const {
  BoundsBuilder bb;
  for (auto& p : points_) bb.Add(p.position.xy());
  // Draw starts the line at the object itself, which may have moved on since the last stored
  // point.
  if (emitting) bb.Add(transform().position().xy());
  return bb.Get(transform().position().xy(), std::max(startWidth, endWidth));
}

void TrailRenderer::Draw(DrawContext& ctx) {
  float now = Time::time();
  // Keeps the division by life below valid when time is zero or negative.
  float life = time > 1e-6f ? time : 1e-6f;
  std::vector<Vec2> pts;
  std::vector<float> widths;
  std::vector<Color> colors;
  auto add = [&](Vec2 p, float age) {
    // With time 5, a point aged 2.5 gets t = 0.5, so widths 0.1 to 0 give 0.05.
    float t = std::clamp(age / life, 0.0f, 1.0f);
    pts.push_back(p);
    widths.push_back(Mathf::LerpUnclamped(startWidth, endWidth, t));
    colors.push_back(Color::Lerp(startColor, endColor, t));
  };
  // Head first: the object itself while emitting, then the dropped points from newest to oldest.
  if (emitting) add(transform().position().xy(), 0);
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position.xy(), now - it->born);
  DrawPolyline(ctx, pts, widths, colors, false);
}

void TrailRenderer::Serialize(Archive& a) {
  a.Field("time", time);
  a.Field("startWidth", startWidth);
  a.Field("endWidth", endWidth);
  a.Field("startColor", startColor);
  a.Field("endColor", endColor);
  a.Field("minVertexDistance", minVertexDistance);
  a.Field("emitting", emitting);
  SerializeRenderer(a);
}

WF_REGISTER_COMPONENT(TrailRenderer);

}  // namespace engine
