/*
 * Builds each widget tween from a getter that reads the current value and a setter that writes the
 * new one, both reaching the widget through a weak handle. Two helpers do the wrapping, one for
 * floats and one for Vec3, which also carries the Vec2 properties; the colour tween does its own.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::Tweens {

namespace {

// A float tween of a component's member: reads nothing and writes nothing once the component is gone.
template <class C, class Get, class Set>
Tween Of(C& c, float end, float duration, Get get, Set set) {
  // The lambdas can outlive the component, so they hold a weak handle instead of the reference. It
  // was made from a C, which makes the cast back to C valid.
  Weak<Component> w(&c);
  Tween t = To([w, get]() -> float { auto* p = static_cast<C*>(w.get()); return p ? get(*p) : 0.0f; },
               [w, set](float v) { if (auto* p = static_cast<C*>(w.get())) set(*p, v); }, end, duration);
  t.SetTarget(&c).SetLink(c.gameObject());
  return t;
}

template <class C, class Get, class Set>
Tween Of3(C& c, Vec3 end, float duration, Get get, Set set) {
  Weak<Component> w(&c);
  Tween t = To([w, get]() -> Vec3 { auto* p = static_cast<C*>(w.get()); return p ? get(*p) : Vec3{}; },
               [w, set](Vec3 v) { if (auto* p = static_cast<C*>(w.get())) set(*p, v); }, end, duration);
  t.SetTarget(&c).SetLink(c.gameObject());
  return t;
}

}  // namespace

Tween FillAmount(Image& image, float end, float duration) {
  return Of(image, end, duration, [](Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.SetFillAmount(v); });
}

// Writes alpha alone into the live colour, so red, green and blue changes made meanwhile survive;
// ColorTo overwrites all four.
Tween Fade(Graphic& g, float endAlpha, float duration) {
  return Of(g, endAlpha, duration, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float v) { x.color.a = v; });
}

Tween ColorTo(Graphic& g, Color end, float duration) {
  Weak<Component> w(&g);
  Tween t = To([w]() -> Color { auto* p = static_cast<Graphic*>(w.get()); return p ? p->color : Color{}; },
               [w](Color c) { if (auto* p = static_cast<Graphic*>(w.get())) p->color = c; }, end, duration);
  t.SetTarget(&g).SetLink(g.gameObject());
  return t;
}

// The z of 0 is padding that lets the Vec3 helper carry a Vec2; the setter drops it again.
Tween AnchorPos(RectTransform& r, Vec2 end, float duration) {
  return Of3(r, Vec3{end, 0}, duration, [](RectTransform& x) { return Vec3{x.anchoredPosition, 0}; },
             [](RectTransform& x, Vec3 v) { x.anchoredPosition = v.xy(); });
}

// Writes one axis, so it can run beside AnchorPosY on the same rect, whereas AnchorPos would
// overwrite both.
Tween AnchorPosX(RectTransform& r, float end, float duration) {
  return Of(r, end, duration, [](RectTransform& x) { return x.anchoredPosition.x; },
            [](RectTransform& x, float v) { x.anchoredPosition.x = v; });
}

Tween AnchorPosY(RectTransform& r, float end, float duration) {
  return Of(r, end, duration, [](RectTransform& x) { return x.anchoredPosition.y; },
            [](RectTransform& x, float v) { x.anchoredPosition.y = v; });
}

Tween SizeDelta(RectTransform& r, Vec2 end, float duration) {
  return Of3(r, Vec3{end, 0}, duration, [](RectTransform& x) { return Vec3{x.sizeDelta, 0}; },
             [](RectTransform& x, Vec3 v) { x.sizeDelta = v.xy(); });
}

}  // namespace engine::Tweens
