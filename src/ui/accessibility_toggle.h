// A settings-dialog switch for one accessibility switch: its button flips the stored switch and its direct
// children "on" and "off" show which way it stands (also after a change made elsewhere).
//
// Template field: "switch" (a name of ui/accessibility_switches.h, e.g. "noGore").
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::UI {

class AccessibilityToggle : public engine::Component {
 public:
  WF_COMPONENT_NAME(AccessibilityToggle)
  std::string switchName;

  void Toggle();
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void Serialize(engine::Archive& a) override;

 private:
  void Refresh();
  uint32_t shown_ = 0;  // the switches' generation last shown
};

}  // namespace Wreckfall::UI
