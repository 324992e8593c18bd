/*
 * Turns pointer events into a pressed flag and clicks, and shows the state as a tint that
 * LateUpdate rewrites on each run. Clicks and scripted presses share Press, so both obey the same
 * checks.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {


Graphic* Button::target() const {
  // A set target without a Graphic gives nullptr; there is no fallback to the button's own
  // graphic.
  if (GameObject* g = targetGraphic.get()) return g->GetComponent<Graphic>();
  return gameObject()->GetComponent<Graphic>();
}

bool Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerDown(PointerEventData&) { pressed_ = true; }
void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::LateUpdate() {
  Graphic* g = target();
  if (!g) return;
  if (transition != Transition::ColorTint) g->stateTint = Color::White();
  else g->stateTint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::OnDisable() {
  // A disabled button is skipped when the release is routed, so the flag would otherwise stay set.
  pressed_ = false;
  if (Graphic* g = target()) g->stateTint = Color::White();
}

void Button::Serialize(Archive& a) {
  a.Field("interactable", interactable);
  a.Enum("transition", transition);
  a.Field("normalColor", normalColor);
  a.Field("pressedColor", pressedColor);
  a.Field("disabledColor", disabledColor);
  a.Field("targetGraphic", targetGraphic);
}

WF_REGISTER_COMPONENT(Button);

}  // namespace engine
