// The settings dialog's full-screen switch: its button toggles full screen, and its direct children "on"
// and "off" show which way it stands (also after F11 or a window manager's change).
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::UI {

class FullScreenToggle : public engine::Component {
 public:
  WF_COMPONENT_NAME(FullScreenToggle)
  void Toggle();
  void Start() override;
  void Update() override;

 private:
  void Show(bool on);
  int shown_ = -1;  // what the children show: -1 not yet, 0 windowed, 1 full screen
};

}  // namespace Wreckfall::UI
