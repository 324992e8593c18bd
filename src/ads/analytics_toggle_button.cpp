/*
 * Makes the button's click flip the stored analytics switch, then sets the two state children from
 * that switch. No copy of the state is kept here, so each refresh reads it anew.
 */
#include "ads/analytics_toggle_button.h"

#include "engine/core/component_contract.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "framework/analytics_logger.h"
#include "ui/widgets.h"

namespace Wreckfall::Ads {

void AnalyticsToggleButton::Start() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    // Held weakly: if the component is gone when a click arrives, the switch still flips and just
    // the refresh is skipped.
    engine::Weak<AnalyticsToggleButton> self = this;
    button->onClick.AddListener([self] {
      UI::Widgets::PlayClick();
      Vorlo::AnalyticsLogger::SetAnalyticsOn(!Vorlo::AnalyticsLogger::IsAnalyticsOn());
      if (AnalyticsToggleButton* t = self.get()) t->Refresh();
    });
  }
  Refresh();
}

void AnalyticsToggleButton::Refresh() {
  bool on = Vorlo::AnalyticsLogger::IsAnalyticsOn();
  UI::Widgets::SetActive(UI::Widgets::DirectChild(gameObject(), "on"), on);
  UI::Widgets::SetActive(UI::Widgets::DirectChild(gameObject(), "off"), !on);
}

WF_REGISTER_COMPONENT(AnalyticsToggleButton);
WF_COMPONENT_CHILDREN(AnalyticsToggleButton, "on", "off");

}  // namespace Wreckfall::Ads
