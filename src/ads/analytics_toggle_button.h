// The settings dialog's analytics switch: its button flips the stored switch and its "on" / "off" children
// show the state. The switch starts on.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::Ads {

class AnalyticsToggleButton : public engine::Component {
 public:
  WF_COMPONENT_NAME(AnalyticsToggleButton)
  void Start() override;
  void Refresh();
};

}  // namespace Wreckfall::Ads
