/*
 * Switches full screen from a button and keeps two child objects in step with it. The screen holds
 * the state: Toggle and Update read it from there, and Show records in shown_ what was last drawn.
 */
#include "ui/full_screen_toggle.h"

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "framework/settings/contemplator.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {

WF_REGISTER_COMPONENT(FullScreenToggle);

void FullScreenToggle::Start() {
  auto* button = gameObject()->GetComponent<engine::Button>();
  if (!button) {
    Vorlo::Contemplator::W("Could not find Button component to attach to FullScreenToggle. Service denied");
    return;
  }
  button->onClick.AddListener([this] { Toggle(); });
  Show(engine::Screen::fullScreen());
}

void FullScreenToggle::Toggle() {
  Widgets::PlayClick();
  engine::Screen::SetFullScreen(!engine::Screen::fullScreen());
  // Reads the mode back, so the children show what the screen reports and not what was asked for.
  Show(engine::Screen::fullScreen());
}

void FullScreenToggle::Update() {
  bool on = engine::Screen::fullScreen();
  if (shown_ != (on ? 1 : 0)) Show(on);
}

void FullScreenToggle::Show(bool on) {
  shown_ = on ? 1 : 0;
  Widgets::SetActive(Widgets::DirectChild(gameObject(), "on"), on);
  Widgets::SetActive(Widgets::DirectChild(gameObject(), "off"), !on);
}

}  // namespace Wreckfall::UI
