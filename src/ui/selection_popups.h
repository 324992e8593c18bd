// The free-choice popups: every skin, kit or vehicle of its catalogue in a grid, chosen without an
// ownership test, and the advertised ones (price -1) tried for one demo run after a rewarded video. The
// player opens them from the video button in the header of the matching tab panel ("bt_try_all").
//
// Widgets: "scrollRect", "Content" (a grid), optional "contain" (pops in), "bt_close"; the vehicle popup
// also fades an optional "img_overlay". Items as in the panels ("img_preview", "txt_name", "selected",
// "layer_try").
#pragma once
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "ui/base_ui.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Vorlo {
class ItemListReader;
}

namespace Wreckfall::UI {

// What the three popups share: the grid, the marker and the tap's order (same item, camera, try, choose).
class SelectionPopupCore {
 public:
  engine::Weak<engine::RectTransform> rectContentScrollview;
  engine::Weak<engine::ScrollRect> scrollRect;
  int lastIndexSelected = -1;
  std::vector<std::string> ids;
  std::vector<engine::Weak<engine::GameObject>> items;

  void Build(engine::GameObject* root, Vorlo::ItemListReader& reader, const char* itemTemplate, const char* previews,
             float extraHeight, const std::function<void(int)>& onClick);
  void MoveMarker(int index);
  // Shared start of a tap: false when the tap stops here (the selected item again).
  bool BeginTap(int index);
  void PopIn(engine::GameObject* root);
};

class PopupCharacterSelect : public BaseUI<PopupCharacterSelect> {
 public:
  WF_COMPONENT_NAME(PopupCharacterSelect)
  SelectionPopupCore list;
  int maxCharacter = 45;
  void OnItemClick(int index);
  void GetUIComponents() override;
  void OnEnable() override;
};

class PopupKitSelect : public BaseUI<PopupKitSelect> {
 public:
  WF_COMPONENT_NAME(PopupKitSelect)
  SelectionPopupCore list;
  int kitCount = 30;
  // The kit last chosen here (read by the kit loader at every run reset); blank: no kit.
  std::string selectedKit;
  void OnItemClick(int index);
  void GetUIComponents() override;
  void OnEnable() override;
};

class PopupVehicleSelect : public BaseUI<PopupVehicleSelect> {
 public:
  WF_COMPONENT_NAME(PopupVehicleSelect)
  SelectionPopupCore list;
  int vehicleCount = 30;
  void OnItemClick(int index);
  void GetUIComponents() override;
  void OnEnable() override;
};

}  // namespace Wreckfall::UI
