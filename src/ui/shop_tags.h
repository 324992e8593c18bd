// The tab bar's item panels of the playing scene: skins (`SkinTag`), kits (`UIKitTag`) and vehicles
// (`VehicleTag`). Each lists its catalogue in a grid of "UI/item…Prefab" items with preview, name and price.
// An item not yet available shows a lock with its price (an advertised one a video badge); a tap buys it
// when the balance after reservations covers the price, and a second tap selects it. A kit is unlocked per
// map; the first kit ("none") never locks. Advertised items are tried for one demo run after a video.
//
// Widgets: "scrollRect", "Content" (a grid). Item widgets: "img_preview", "txt_name", "txt_price",
// "selected", "layer_lock", "layer_try".
#pragma once
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "ui/base_ui.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Wreckfall::UI {

class SkinTag : public BaseUI<SkinTag> {
 public:
  WF_COMPONENT_NAME(SkinTag)
  engine::Weak<engine::RectTransform> rectContentScrollview;
  int maxCharacter = 45;
  int lastIndexSelected = -1;
  std::vector<std::string> skinIDs;

  // An item's tap: select when owned (again re-applies it), else try or buy.
  void OnItemClick(int index);
  engine::GameObject* Item(int index) const;
  void GetUIComponents() override;

 private:
  std::vector<engine::Weak<engine::GameObject>> items_;
};

class UIKitTag : public BaseUI<UIKitTag> {
 public:
  WF_COMPONENT_NAME(UIKitTag)
  engine::Weak<engine::RectTransform> rectContentScrollview;
  int kitCount = 30;
  int lastIndexSelected = -1;
  std::vector<std::string> kitIDs;
  std::vector<engine::Weak<engine::GameObject>> layerLock;
  std::vector<bool> kitUnlockStatus;
  const std::string& selectedKit() const { return selectedKit_; }

  // The selected one again does nothing; an unlocked kit is chosen and loaded, else tried or bought.
  void OnItemClick(int index);
  engine::GameObject* Item(int index) const;
  void GetUIComponents() override;

 private:
  std::string selectedKit_;
  std::vector<engine::Weak<engine::GameObject>> items_;
};

class VehicleTag : public BaseUI<VehicleTag> {
 public:
  WF_COMPONENT_NAME(VehicleTag)
  engine::Weak<engine::RectTransform> rectContentScrollview;
  int vehicleCount = 30;
  int lastIndexSelected = 0;
  std::vector<std::string> vehicleIDs;

  // The selected one again does nothing; an owned vehicle becomes active and is rebuilt, else tried or bought.
  void OnItemClick(int index);
  engine::GameObject* Item(int index) const;
  void GetUIComponents() override;

 private:
  std::vector<engine::Weak<engine::GameObject>> items_;
};

}  // namespace Wreckfall::UI
