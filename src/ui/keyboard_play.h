// Desktop keys beside the mouse and touch, acting through the same screens a finger uses:
// Space holds the push meter (press swings it, release pushes), the arrow keys switch poses before the
// push, Enter starts the highlighted map on the home screen, and Esc goes back: it closes the topmost
// dialog or popup, then an open panel of the tab bar, and otherwise opens the pause dialog in the playing
// scene. Full screen (F11) is the window's own key.
//
// One instance for the whole process; it lives on the always-kept UI object, and later copies stay inert.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace engine {
class GameObject;
}

namespace Wreckfall::UI {

class KeyboardPlay : public engine::Component {
 public:
  WF_COMPONENT_NAME(KeyboardPlay)

  // What the keys do, one step each (the key handlers call these).
  static void HoldPush();
  static void ReleasePush();
  static void SwitchPose(bool next);
  static void StartHighlightedMap();
  static void Back();

  // The topmost open dialog (a canvas above every screen), or nullptr.
  static engine::GameObject* TopDialog();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool inert_ = false;
};

}  // namespace Wreckfall::UI
