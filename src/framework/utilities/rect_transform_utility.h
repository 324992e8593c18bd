// Edge, position and size accessors of UI rectangles. Left/bottom are the lower-left corner's offset,
// right/top the upper-right corner's offset negated. Every setter ignores NaN and keeps the current value.
#pragma once

namespace engine {
class RectTransform;
}

namespace Vorlo::RectTransformUtility {

void SetLeft(engine::RectTransform* rt, float left);
float GetLeft(const engine::RectTransform* rt);
void SetRight(engine::RectTransform* rt, float right);
float GetRight(const engine::RectTransform* rt);
void SetTop(engine::RectTransform* rt, float top);
float GetTop(const engine::RectTransform* rt);
void SetBottom(engine::RectTransform* rt, float bottom);
float GetBottom(const engine::RectTransform* rt);
void SetAnchoredX(engine::RectTransform* rt, float x);
float GetAnchoredX(const engine::RectTransform* rt);
void SetAnchoredY(engine::RectTransform* rt, float y);
float GetAnchoredY(const engine::RectTransform* rt);
void SetWidth(engine::RectTransform* rt, float width);
float GetWidth(const engine::RectTransform* rt);
void SetHeight(engine::RectTransform* rt, float height);
float GetHeight(const engine::RectTransform* rt);

}  // namespace Vorlo::RectTransformUtility
