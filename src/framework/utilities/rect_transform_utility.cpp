/*
 * Reads and writes single components of a UI rectangle's offsets, anchored position and size
 * delta. Setters pass through Skip first; getters return 0 for a null rectangle, which looks the
 * same as a real 0.
 */
#include "framework/utilities/rect_transform_utility.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace Vorlo::RectTransformUtility {
namespace {
// Only NaN means "keep the current value"; an infinite number passes and is stored.
bool Skip(const engine::RectTransform* rt, float v) { return !rt || std::isnan(v); }
}  // namespace

// Offsets are set as a whole vector, so the other axis is read back and passed along unchanged.
void SetLeft(engine::RectTransform* rt, float left) {
  if (!Skip(rt, left)) rt->SetOffsetMin({left, rt->offsetMin().y});
}
float GetLeft(const engine::RectTransform* rt) { return rt ? rt->offsetMin().x : 0; }

// The sign flips on the way in and out: SetRight with 20 stores -20 in offsetMax.x, and GetRight
// returns 20.
void SetRight(engine::RectTransform* rt, float right) {
  if (!Skip(rt, right)) rt->SetOffsetMax({-right, rt->offsetMax().y});
}
float GetRight(const engine::RectTransform* rt) { return rt ? -rt->offsetMax().x : 0; }

void SetTop(engine::RectTransform* rt, float top) {
  if (!Skip(rt, top)) rt->SetOffsetMax({rt->offsetMax().x, -top});
}
float GetTop(const engine::RectTransform* rt) { return rt ? -rt->offsetMax().y : 0; }

void SetBottom(engine::RectTransform* rt, float bottom) {
  if (!Skip(rt, bottom)) rt->SetOffsetMin({rt->offsetMin().x, bottom});
}
float GetBottom(const engine::RectTransform* rt) { return rt ? rt->offsetMin().y : 0; }

void SetAnchoredX(engine::RectTransform* rt, float x) {
  if (!Skip(rt, x)) rt->anchoredPosition.x = x;
}
float GetAnchoredX(const engine::RectTransform* rt) { return rt ? rt->anchoredPosition.x : 0; }

void SetAnchoredY(engine::RectTransform* rt, float y) {
  if (!Skip(rt, y)) rt->anchoredPosition.y = y;
}
float GetAnchoredY(const engine::RectTransform* rt) { return rt ? rt->anchoredPosition.y : 0; }

// Width here is the size delta as stored, with no account taken of the anchors.
void SetWidth(engine::RectTransform* rt, float width) {
  if (!Skip(rt, width)) rt->sizeDelta.x = width;
}
float GetWidth(const engine::RectTransform* rt) { return rt ? rt->sizeDelta.x : 0; }

void SetHeight(engine::RectTransform* rt, float height) {
  if (!Skip(rt, height)) rt->sizeDelta.y = height;
}
float GetHeight(const engine::RectTransform* rt) { return rt ? rt->sizeDelta.y : 0; }

}  // namespace Vorlo::RectTransformUtility
