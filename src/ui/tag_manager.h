// The tab bar of the playing scene: four tabs ("bt_props", "bt_kit", "bt_vehicle", "bt_character"), each
// opening its panel, one panel at a time; a second tap on the open tab closes it. Each tab shows its "On"
// child while its panel is open and its "Off" child otherwise. "SelectBackGroundButton" closes the panels
// and opens the scenery chooser ("PopupBackgroundSelect") when the scene has one. The HUD closes
// everything at the push.
//
// Template fields: "propTag", "kitTag", "vehicleTag", "skinTag" (the panels, paths in the template).
#pragma once
#include "engine/core/archive.h"
#include "engine/core/templates.h"
#include "ui/base_ui.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Wreckfall::UI {

class TagManager : public BaseUI<TagManager> {
 public:
  WF_COMPONENT_NAME(TagManager)
  enum Tab { Props = 0, Kit = 1, Vehicle = 2, Character = 3, kTabCount = 4 };

  engine::Weak<engine::Button> bt_prop, bt_kit, bt_vehicle, bt_character;
  engine::Weak<engine::GameObject> bt_prop_on, bt_kit_on, bt_vehicle_on, bt_character_on;
  engine::Weak<engine::GameObject> bt_prop_off, bt_kit_off, bt_vehicle_off, bt_character_off;
  engine::ObjectRef propTag, kitTag, vehicleTag, skinTag;

  // Every tab to its "Off" look.
  void ResetAllButtonStatus();
  // Every panel hidden.
  void CloseAllTag();
  // A tab's click: opens its panel (closing the others) or, when open, closes it.
  void ToggleTab(Tab tab);
  void SelectBackGround();
  // The panel of a tab, and whether it is open.
  engine::GameObject* Panel(Tab tab) const;
  bool IsOpen(Tab tab) const;

  void GetUIComponents() override;
  void SetUIEvents() override;
  void RefreshUI() override;
  void Serialize(engine::Archive& a) override;

 private:
  void SetLook(Tab tab, bool on);
};

}  // namespace Wreckfall::UI
