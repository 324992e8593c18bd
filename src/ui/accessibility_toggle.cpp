/*
 * Ties a button to the switch named in its template and shows the state through two children, "on"
 * and "off". A click flips the switch and redraws at once; Update compares generations, so a
 * change made elsewhere is drawn as well.
 */
#include "ui/accessibility_toggle.h"

#include "engine/core/archive.h"
#include "engine/core/component_contract.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "framework/settings/contemplator.h"
#include "ui/accessibility_switches.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {

void AccessibilityToggle::Start() {
  if (!AccessibilitySwitches::FromName(switchName))
    Vorlo::Contemplator::W("AccessibilityToggle: no switch named \"" + switchName + "\"");
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    // The button's listener holds the toggle weakly, so a click after the toggle is gone does
    // nothing.
    engine::Weak<AccessibilityToggle> self = this;
    button->onClick.AddListener([self] {
      if (AccessibilityToggle* t = self.get()) t->Toggle();
    });
  }
  Refresh();
}

void AccessibilityToggle::Toggle() {
  auto s = AccessibilitySwitches::FromName(switchName);
  if (!s) return;
  Widgets::PlayClick();
  AccessibilitySwitches::Toggle(*s);
  Refresh();
}

void AccessibilityToggle::OnEnable() {
  // Generations start at 1, so a Refresh leaves shown_ non-zero; while it is 0 the drawing is left
  // to Start.
  if (shown_ != 0) Refresh();
}

void AccessibilityToggle::Update() {
  if (shown_ != AccessibilitySwitches::generation()) Refresh();
}

void AccessibilityToggle::Refresh() {
  // Recorded even when the name is unknown, or Update would refresh on every frame.
  shown_ = AccessibilitySwitches::generation();
  auto s = AccessibilitySwitches::FromName(switchName);
  // An unknown name is shown as off.
  bool on = s && AccessibilitySwitches::IsOn(*s);
  Widgets::SetActive(Widgets::DirectChild(gameObject(), "on"), on);
  Widgets::SetActive(Widgets::DirectChild(gameObject(), "off"), !on);
}

void AccessibilityToggle::Serialize(engine::Archive& a) { a.Field("switch", switchName); }

WF_REGISTER_COMPONENT(AccessibilityToggle);
WF_COMPONENT_CHILDREN(AccessibilityToggle, "on", "off");

}  // namespace Wreckfall::UI
