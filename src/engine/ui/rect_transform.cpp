/*
 * Places a UI rectangle by anchors, pivot and offsets, and converts between its space and the
 * screen. The setters just rewrite those fields, while rect() and LocalPositionInParent()
 * recompute from the parent chain at each call, so they see a change at once. The screen queries
 * combine that current rect() with toScreen_, the map left by the last layout pass. After a setter
 * they therefore mix the new size with the old placement until layout runs again.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_screen.h"

namespace engine {


// Moving the lower-left corner by d shrinks the size by d and shifts the pivot by its share, which
// leaves offsetMax alone. With pivot 0.5, size 100 and position 0, going from -50 to -40 gives
// size 90 and position 5, so the upper edge stays at 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  sizeDelta -= d;
  anchoredPosition += Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta += d;
  anchoredPosition += Vec2{d.x * pivot.x, d.y * pivot.y};
}

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* p = parentRect();
  float parentSize = 0;
  if (p) {
    Rect pr = p->rect();
    parentSize = axis == Axis::Horizontal ? pr.width : pr.height;
  }
  if (axis == Axis::Horizontal) sizeDelta.x = size - parentSize * (anchorMax.x - anchorMin.x);
  else sizeDelta.y = size - parentSize * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  bool vertical = edge == Edge::Top || edge == Edge::Bottom;
  bool fromMax = edge == Edge::Right || edge == Edge::Top;
  float anchor = fromMax ? 1.0f : 0.0f;
  float& aMin = vertical ? anchorMin.y : anchorMin.x;
  float& aMax = vertical ? anchorMax.y : anchorMax.x;
  float& sd = vertical ? sizeDelta.y : sizeDelta.x;
  float& pos = vertical ? anchoredPosition.y : anchoredPosition.x;
  float pv = vertical ? pivot.y : pivot.x;
  aMin = aMax = anchor;
  sd = size;
  // The position is that of the pivot, measured from the edge: inset 10, size 50 and pivot 0.5
  // give 35 from a lower edge and -35 from an upper one.
  pos = fromMax ? -inset - size * (1 - pv) : inset + size * pv;
}

// Looks at the direct parent alone; a plain object in between ends the chain.
RectTransform* RectTransform::parentRect() const {
  Transform* p = gameObject()->transform().parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Canvas* RectTransform::rootCanvas() const {
  Canvas* c = canvas();
  return c ? c->rootCanvas() : nullptr;
}

Rect RectTransform::rect() const {
  Vec2 size = sizeDelta;
  if (auto* c = gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace) {
    // A root canvas outside world space ignores its anchors and sizeDelta and fills the screen, in
    // canvas units. A scale of zero or less counts as 1 to keep the division valid.
    float s = c->scaleFactor();
    size = UIScreenSize() / (s > 0 ? s : 1);
  } else if (RectTransform* p = parentRect()) {
    Rect pr = p->rect();
    size = Vec2{pr.width * (anchorMax.x - anchorMin.x), pr.height * (anchorMax.y - anchorMin.y)} + sizeDelta;
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::LocalPositionInParent() const {
  RectTransform* p = parentRect();
  if (!p) return gameObject()->transform().localPosition().xy();
  Rect pr = p->rect();
  Vec2 aMin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
  Vec2 aMax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
  // The reference point lies between the anchors at the pivot's fraction: anchors at -100 and 100
  // with pivot 0.25 give -50, before anchoredPosition is added.
  return Vec2{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y} + anchoredPosition;
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
  Rect r = rect();
  out[0] = toScreen_.Apply({r.xMin(), r.yMin()});
  out[1] = toScreen_.Apply({r.xMin(), r.yMax()});
  out[2] = toScreen_.Apply({r.xMax(), r.yMax()});
  out[3] = toScreen_.Apply({r.xMax(), r.yMin()});
}

Rect RectTransform::screenRect() const {
  Vec2 c[4];
  GetScreenCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
  // A map with no area cannot be inverted. The initial all-zero toScreen_ ends here too, so
  // nothing is hit before the first layout.
  float det = toScreen_.a * toScreen_.d - toScreen_.b * toScreen_.c;
  if (std::fabs(det) < 1e-12f) return false;
  local = toScreen_.Inverse().Apply(screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  if (!ScreenToLocal(screen, local)) return false;
  Rect r = rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

void RectTransform::Serialize(Archive& a) {
  a.Field("anchorMin", anchorMin);
  a.Field("anchorMax", anchorMax);
  a.Field("pivot", pivot);
  a.Field("anchoredPosition", anchoredPosition);
  a.Field("sizeDelta", sizeDelta);
  if (a.reading()) {
    // Edge offsets may be given instead of position and size (applied after them).
    Vec2 none{NAN, NAN};
    // NaN marks an offset that was not given, since zero is a valid one.
    Vec2 lo = none, hi = none;
    a.Field("offsetMin", lo);
    a.Field("offsetMax", hi);
    // Each setter keeps the other corner, so giving both fixes the rectangle whatever position and
    // size were read.
    if (!std::isnan(lo.x)) SetOffsetMin(lo);
    if (!std::isnan(hi.x)) SetOffsetMax(hi);
  }
}

WF_REGISTER_COMPONENT(RectTransform);

}  // namespace engine
