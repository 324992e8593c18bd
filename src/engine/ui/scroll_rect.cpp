/*
 * Scrolls a content rectangle inside a viewport by changing the content's anchoredPosition.
 * Extents measures both in the viewport's space, and the normalised positions and Clamp are built
 * on it. Drag and wheel events go through MoveContent, which clamps at once, so the content does
 * not overshoot its limits. A drag also builds up velocity_, which Update lets die away once the
 * drag has ended.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace engine {


namespace {
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::contentRect() const {
  GameObject* g = content.get();
  return g ? g->GetComponent<RectTransform>() : nullptr;
}

RectTransform* ScrollRect::viewportRect() const {
  GameObject* g = viewport.get();
  // Without a viewport of its own, this object's rectangle serves as the view.
  return (g ? g : gameObject())->GetComponent<RectTransform>();
}

// Gives both spans on one axis in the viewport's space, or false when a rectangle is missing or
// the screen map cannot be inverted.
bool ScrollRect::Extents(int axis, float& cMin, float& cMax, float& vMin, float& vMax) const {
  RectTransform* c = contentRect();
  RectTransform* v = viewportRect();
  if (!c || !v) return false;
  Rect vr = v->rect();
  Rect cr = c->rect();
  Vec2 lo, hi;
  // For a direct child the figures are computed now, so a move made earlier in the same frame
  // already counts.
  if (c->parentRect() == v) {
    Vec2 p = c->LocalPositionInParent();
    lo = {p.x + cr.xMin(), p.y + cr.yMin()};
    hi = {p.x + cr.xMax(), p.y + cr.yMax()};
  } else {
    // Content deeper down: go through the screen as of the last layout.
    Vec2 corners[4];
    c->GetScreenCorners(corners);
    Vec2 a, b;
    // Two opposite corners are enough for the span; they are sorted afterwards because the mapping
    // may swap them.
    if (!v->ScreenToLocal(corners[0], a) || !v->ScreenToLocal(corners[2], b)) return false;
    lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
    hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  cMin = AxisOf(lo, axis);
  cMax = AxisOf(hi, axis);
  vMin = axis == 0 ? vr.xMin() : vr.yMin();
  vMax = axis == 0 ? vr.xMax() : vr.yMax();
  // Content smaller than the view counts as view-sized around its pivot (a top pivot keeps it at the top).
  float excess = (vMax - vMin) - (cMax - cMin);
  // A view of 100 and content of 40 leave an excess of 60. With pivot 1 all of it goes below the
  // content, with pivot 0.5 it is 30 on each side.
  if (excess > 0) {
    float pv = AxisOf(c->pivot, axis);
    cMin -= excess * pv;
    cMax += excess * (1 - pv);
  }
  return true;
}

// 0 means the lower or left edges meet, 1 the upper or right ones. Content from -200 to 100 in a
// view from 0 to 100 has a range of 200 and stands at 1. With nothing to scroll the answer is the
// start: top, or left.
float ScrollRect::NormalizedPosition(int axis) const {
  float cMin, cMax, vMin, vMax;
  if (!Extents(axis, cMin, cMax, vMin, vMax)) return axis == 1 ? 1.0f : 0.0f;
  float range = (cMax - cMin) - (vMax - vMin);
  if (std::fabs(range) < 1e-3f) return axis == 1 ? 1.0f : 0.0f;
  return (vMin - cMin) / range;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
  float cMin, cMax, vMin, vMax;
  RectTransform* c = contentRect();
  if (!c || !Extents(axis, cMin, cMax, vMin, vMax)) return;
  float range = (cMax - cMin) - (vMax - vMin);
  if (range < 1e-3f) return;
  // The inverse of NormalizedPosition: with a range of 200 and the view starting at 0, a value of
  // 0.5 puts the content's lower edge at -100. Any coasting is stopped so that it does not carry
  // the content away again.
  float target = vMin - std::clamp(value, 0.0f, 1.0f) * range;
  Axis(c->anchoredPosition, axis) += target - cMin;
  velocity_ = {};
}

float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(1, v); }
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(0, v); }

// Closes a gap between the content's edge and the view's on each enabled axis, and stops the
// motion there. Extents has made the content at least view-sized, so both ends cannot gape at
// once. The small tolerance keeps rounding from counting as a gap.
void ScrollRect::Clamp() {
  RectTransform* c = contentRect();
  if (!c) return;
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    float cMin, cMax, vMin, vMax;
    if (!Extents(axis, cMin, cMax, vMin, vMax)) return;
    float offset = 0;
    if (cMin > vMin + 1e-3f) offset = vMin - cMin;
    else if (cMax < vMax - 1e-3f) offset = vMax - cMax;
    if (offset != 0) {
      Axis(c->anchoredPosition, axis) += offset;
      Axis(velocity_, axis) = 0;
    }
  }
}

void ScrollRect::MoveContent(Vec2 delta) {
  RectTransform* c = contentRect();
  if (!c) return;
  if (horizontal) c->anchoredPosition.x += delta.x;
  if (vertical) c->anchoredPosition.y += delta.y;
  Clamp();
}

// Event deltas are in screen pixels while anchoredPosition is in the space of the content's
// parent, hence the inverse of that parent's map from the last layout.
Vec2 ScrollRect::ScreenToCanvasDelta(Vec2 d) const {
  RectTransform* c = contentRect();
  RectTransform* parent = c ? c->parentRect() : nullptr;
  if (!parent) return d;
  return parent->toScreen().Inverse().ApplyVector(d);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!isActiveAndEnabled()) return;
  Vec2 d = ScreenToCanvasDelta(e.delta);
  MoveContent(d);
  float dt = Time::unscaledDeltaTime();
  if (dt > 0) {
    Vec2 v = d / dt;
    if (!horizontal) v.x = 0;
    if (!vertical) v.y = 0;
    // Blends in the newest speed by frame time, so one jerky event does not set the coasting
    // speed: a frame of 0.02 s counts for a fifth, one of 0.1 s or more replaces the old value.
    velocity_ = Vec2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
  }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  // Done even while the component is disabled, so dragging_ does not stay set and block coasting.
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled()) return;
  Vec2 d = e.scrollDelta;
  // With y pointing up, a positive wheel step has to move the content down to show what is above.
  d.y = -d.y;
  if (vertical && !horizontal) {
    // A list that scrolls only vertically also follows a sideways wheel when that movement is the
    // larger.
    if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    d.x = 0;
  }
  velocity_ = {};
  MoveContent(d * scrollSensitivity);
}

void ScrollRect::Update() {
  float dt = Time::unscaledDeltaTime();
  if (!dragging_ && (velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
    // Raising the rate to the elapsed time makes the slowdown independent of frame rate: a rate of
    // 0.25 halves the speed in half a second. Below one unit per second the motion ends.
    velocity_ *= std::pow(decelerationRate, dt);
    if (velocity_.Length() < 1) velocity_ = {};
    MoveContent(velocity_ * dt);
  } else {
    // Clamping at rest and during a drag catches content or a view that has changed size without
    // being scrolled.
    Clamp();
  }
}

void ScrollRect::Serialize(Archive& a) {
  a.Field("content", content);
  a.Field("viewport", viewport);
  a.Field("horizontal", horizontal);
  a.Field("vertical", vertical);
  a.Field("inertia", inertia);
  a.Field("decelerationRate", decelerationRate);
  a.Field("scrollSensitivity", scrollSensitivity);
}

WF_REGISTER_COMPONENT(ScrollRect);

}  // namespace engine
