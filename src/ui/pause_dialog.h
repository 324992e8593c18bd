// The pause dialog: the game's time stands still from the moment it appears until it goes (also in the
// middle of a slow motion, which carries on afterwards). Its buttons resume, restart the run on the same
// map, open the settings or go home.
//
// Widgets: "bt_resume" and "bt_close" (close the dialog), "bt_restart", "bt_home", "bt_settings".
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::UI {

class PauseDialog : public engine::Component {
 public:
  WF_COMPONENT_NAME(PauseDialog)

  // The open pause dialog, or nullptr.
  static PauseDialog* current();

  void Resume();
  void RestartRun();
  void GoHome();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool pausedHere_ = false;  // this dialog stopped the time, so it gives it back
};

// A holder on the HUD that shows its pause button ("bt_pause") only while a run is under way and no
// pause dialog is open.
class HudPauseControl : public engine::Component {
 public:
  WF_COMPONENT_NAME(HudPauseControl)
  void Update() override;
};

}  // namespace Wreckfall::UI
