// A push button: a click (press and release on it, without dragging away into a scroll) runs onClick
// while the button is interactable. With colour tint on, its target graphic (the graphic on its own
// object unless set) is tinted pressed or disabled.
#pragma once
#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  WF_COMPONENT_NAME(Button)
  enum class Transition { None = 0, ColorTint = 1 };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Color normalColor = Color::White();
  Color pressedColor = Color::From8(200, 200, 200);
  Color disabledColor = Color::From8(200, 200, 200, 128);
  ObjectRef targetGraphic;  // "" or unset: this object

  UIEvent onClick;

  // Runs onClick as a click would (scripted drivers, tests); false when inactive or not interactable.
  bool Press();
  bool isPressed() const { return pressed_; }
  Graphic* target() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;
  void Serialize(Archive& a) override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
