// The home screen: starts the game on the map highlighted in the map choice, toggles sound (its icon
// follows the switch) and slides its deal button in from the right each time it is shown. The deal button
// gives the screen's place to the deal offer (PopupDeal); "bt_online_reward" opens the free-gold popup.
#pragma once
#include "engine/core/templates.h"
#include "ui/base_ui.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Wreckfall::UI {

class UIHome : public BaseUI<UIHome> {
 public:
  WF_COMPONENT_NAME(UIHome)
  static constexpr float kDealShownX = -154;
  static constexpr float kDealHiddenX = 154;

  engine::Weak<engine::Text> txt_percent_discount;
  engine::Weak<engine::GameObject> go_soundon;
  engine::Weak<engine::GameObject> go_soundoff;

  // The play button: the highlighted map becomes the active one and the playing scene loads.
  void Play();
  void ToggleSound();

  void OnEnable() override;
  void OnDisable() override;
  void GetUIComponents() override;
  void SetUIEvents() override;

 private:
  void ShowSoundIcons();
  engine::Weak<engine::RectTransform> bt_deal_;
};

}  // namespace Wreckfall::UI
