// Tweens of UI widgets, beside the core's transform tweens. Each is targeted at the component it animates
// (Tweens::Kill(&image) stops it) and dies with the component's object.
#pragma once
#include "engine/core/math.h"
#include "engine/core/tween.h"

namespace engine {

class Graphic;
class Image;
class RectTransform;

namespace Tweens {
Tween FillAmount(Image& image, float end, float duration);
Tween Fade(Graphic& graphic, float endAlpha, float duration);
Tween ColorTo(Graphic& graphic, Color end, float duration);
Tween AnchorPos(RectTransform& rect, Vec2 end, float duration);
Tween AnchorPosX(RectTransform& rect, float end, float duration);
Tween AnchorPosY(RectTransform& rect, float end, float duration);
Tween SizeDelta(RectTransform& rect, Vec2 end, float duration);
}  // namespace Tweens

}  // namespace engine
