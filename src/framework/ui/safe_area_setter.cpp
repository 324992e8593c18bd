/*
 * Insets a stretched rectangle by the safe area, converting screen pixels to canvas units with a
 * scale worked out from the root object's CanvasScaler. Awake applies once, then hands
 * LayoutRefresh a callback that applies again. Each run computes the insets afresh from the
 * screen, so repeats do not add up.
 */
#include "framework/ui/safe_area_setter.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/settings/contemplator.h"
#include "framework/ui/layout_refresh.h"
#include "framework/utilities/rect_transform_utility.h"

namespace Vorlo {

WF_REGISTER_COMPONENT(SafeAreaSetter);

namespace {

std::optional<engine::Rect>& Simulated() {
  static std::optional<engine::Rect> area;
  // Runs once, on first use, so that a process reset drops the simulated area.
  static const bool registered = (engine::ProcessState::RegisterReset([] { area.reset(); }), true);
  (void)registered;
  return area;
}

}  // namespace

engine::Rect SafeAreaSetter::SafeArea() { return Simulated() ? *Simulated() : engine::Screen::safeArea(); }
// No call to Apply is needed: LayoutRefresh compares SafeArea() as frames begin and reruns the
// setters of a watched scene.
void SafeAreaSetter::SimulateSafeArea(std::optional<engine::Rect> area) { Simulated() = area; }

void SafeAreaSetter::Awake() {
  Apply();
  // A turned or resized screen moves the safe area: set the edges again.
  engine::Weak<SafeAreaSetter> self(this);
  // The list tracks the object, not this component, so the callback checks the component through
  // its own weak reference.
  LayoutRefresh::Add(transform(), LayoutRefresh::Kind::SafeArea, [self] {
    if (SafeAreaSetter* s = self.get()) s->Apply();
  });
}

void SafeAreaSetter::Apply() {
  auto* rt = gameObject()->GetComponent<engine::RectTransform>();
  if (!rt) {
    Contemplator::I("SafeAreaSetter was unable to find RectTransform.");
    return;
  }
  auto* scaler = transform().root()->gameObject()->GetComponent<engine::CanvasScaler>();
  if (!scaler) {
    Contemplator::I("SafeAreaSetter was unable to find CanvasScaler.");
    return;
  }
  auto sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
  float logW = std::log10(sw / scaler->referenceResolution.x), logH = std::log10(sh / scaler->referenceResolution.y);
  // Blends the two scales in log space: ratios 2 and 1 with a match of 0.5 give about 1.41, not
  // 1.5.
  float b = std::pow(10.0f, logW + (logH - logW) * scaler->matchWidthOrHeight);
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  engine::Rect safe = SafeArea();
  // An edge that is not chosen goes to 0, flush with the parent, rather than keeping its old
  // offset.
  RectTransformUtility::SetLeft(rt, left ? safe.x / b : 0);
  RectTransformUtility::SetRight(rt, right ? (sw - safe.x - safe.width) / b : 0);
  RectTransformUtility::SetTop(rt, top ? (sh - safe.y - safe.height) / b : 0);
  RectTransformUtility::SetBottom(rt, bottom ? safe.y / b : 0);
}

void SafeAreaSetter::Serialize(engine::Archive& a) {
  a.Field("top", top);
  a.Field("bottom", bottom);
  a.Field("left", left);
  a.Field("right", right);
}

}  // namespace Vorlo
