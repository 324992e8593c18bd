// Opens the standard dialogs from their templates (paths from the scene configuration) and hands out
// canvas sort orders so each new dialog draws above the ones before it. The sort orders start again at
// every change of active scene. Templates are looked up at most three times in the process's life.
#pragma once

namespace engine {
class GameObject;
}

namespace Wreckfall::UI {

class LoadingIndicator;

class UIManager {
 public:
  static constexpr int kFirstMaxSortOrder = 0x5FFF;  // 24575: the first dialog gets 24576

  // Each returns the new dialog's object (nullptr with a warning when its template is missing).
  static engine::GameObject* ShowMsgBox();
  static engine::GameObject* ShowSettingDialog();
  static engine::GameObject* ShowPauseDialog();
  static engine::GameObject* ShowGameOverDialog();
  static engine::GameObject* ShowRateUsDialog();
  // nullptr when the template is missing or carries no LoadingIndicator on its root.
  static LoadingIndicator* ShowLoadingIndicator();

  static int GetNextSortingOrder();
  static void ResetMaxSortOrder();
  static int UIMaxSortOrder();
  // Template-loading attempts made so far.
  static int tries();
};

}  // namespace Wreckfall::UI
