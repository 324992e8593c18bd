// The playing scene's insurance switch ("bt_insurance", with "On"/"Off" looks and "txt_insurance"): a tap
// reserves or releases the 300 gold, and buying it plays the insurance sound. In the run,
// "txt_insurance_unpaid" tells the player when the wallet was short at the push and the run went
// uninsured. The control shows only before the push.
#pragma once
#include <vector>

#include "engine/core/templates.h"
#include "ui/base_ui.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Wreckfall::UI {

class InsuranceControl : public BaseUI<InsuranceControl> {
 public:
  WF_COMPONENT_NAME(InsuranceControl)
  InsuranceControl() { deactivateOnStart = false; }
  void Toggle();
  void RefreshUI() override;
  void GetUIComponents() override;
  void SetUIEvents() override;
  void OnEnable() override {}
  void Update() override;

 private:
  engine::Weak<engine::GameObject> button_, on_, off_, goldLabel_, unpaid_;
  engine::Weak<engine::Text> label_;
  bool shownReady_ = false;
};

// The scenery chooser: "CloseButton", and one button per scenery under "Content" with its "selectImage".
class PopupBackgroundSelect : public BaseUI<PopupBackgroundSelect> {
 public:
  WF_COMPONENT_NAME(PopupBackgroundSelect)
  std::vector<engine::Weak<engine::GameObject>> selectTransform;
  int currenBackGroundSelect = 0;
  void Choose(int index);
  void GetUIComponents() override;
};

}  // namespace Wreckfall::UI
