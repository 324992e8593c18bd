// Wiring of the three item panels and their taps, in the order a tap is decided: selected already,
// available, advertised, affordable.
#include "ui/shop_tags.h"

#include <optional>

#include "character/kits/kit_manager.h"
#include "character/skins/skin_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "environment/vexo_helper.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/catalogue/vexo_save_manager.h"
#include "framework/scheduler/l_watcher.h"
#include "run/dismount_manager.h"
#include "run/vehicle_manager.h"
#include "ui/item_grid.h"
#include "ui/selection_popups.h"
#include "ui/shop_purchase.h"
#include "ui/try_by_ad.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {
namespace {
using Skins = Character::BodyModule::SkinManager;
using Game::DismountManager;

// Without a helper the map counts as 0. Kit unlocks are both read and written through this
// function, so the two agree on the fallback.
int MapPlaying() {
  auto* helper = Environment::VexoHelper::instance();
  return helper ? helper->mapPlaying : 0;
}

// Builds a panel's grid; returns the items.
template <class Tag>
std::vector<engine::Weak<engine::GameObject>> BuildPanel(Tag* tag, Vorlo::ItemListReader& reader,
                                                          std::vector<std::string>& ids, int& count,
                                                          const char* itemTemplate, const char* previews) {
  tag->rectContentScrollview = Widgets::Find<engine::RectTransform>(tag->gameObject(), "Content");
  // ids and count are references to the tag's own members, so they are filled by the time the
  // caller loops over the returned items. Item i and ids[i] describe the same entry.
  ids = reader.GetIDList();
  count = static_cast<int>(ids.size());
  // The click handler keeps a plain pointer to the tag, so the grid must not outlive its panel.
  auto items = ItemGrid::Build(tag->rectContentScrollview.get(), itemTemplate, count, 0,
                               [tag](int i) { tag->OnItemClick(i); });
  for (size_t i = 0; i < items.size(); ++i) ItemGrid::Fill(items[i].get(), reader, ids[i], previews);
  return items;
}

// last refers to the tag's lastIndexSelected and is updated between the two marker calls. Clearing
// first means that choosing the same index again leaves its mark on.
void MoveMarker(const std::vector<engine::Weak<engine::GameObject>>& items, int& last, int index) {
  ItemGrid::SetMarker(items, last, false);
  last = index;
  ItemGrid::SetMarker(items, index, true);
}

// The free-choice popup a panel's video button opens (it lives in its own canvas of the scene).
void OpenPopup(const char* name) {
  Widgets::PlayClick();
  // The active scene is searched before the persistent one and the first match wins. If neither
  // holds the popup, the tap has no effect beyond its click sound.
  for (engine::Scene* s : {engine::SceneManager::activeScene(), engine::SceneManager::persistentScene()})
    if (engine::GameObject* popup = s ? s->FindObject(name, true) : nullptr) {
      popup->SetActive(true);
      return;
    }
}

// Waits two frames after the vehicle update before applying the kit and skin again. It captures
// nothing, so the panel need not exist when it runs.
void ReloadKitAndSkin() {
  Vorlo::LWatcher::ScheduleFrames([] {
    Character::KitManager::LoadKit(std::nullopt);
    Skins::UpdateSkin();
  }, 2);
}
}  // namespace

// ---- skins ----

engine::GameObject* SkinTag::Item(int index) const { return ItemGrid::At(items_, index); }

void SkinTag::GetUIComponents() {
  Widgets::OnClick(gameObject(), "bt_try_all", [] { OpenPopup("PopupCharacterSelect"); });
  Vorlo::ItemListReader& reader = Skins::itemListReader();
  // Must come before the loop below, which reads the skinIDs filled by this call.
  items_ = BuildPanel(this, reader, skinIDs, maxCharacter, "UI/itemCharacterPrefab", "UI/SkinPreviews/");
  for (size_t i = 0; i < items_.size(); ++i)
    ShopPurchase::ShowLock(items_[i].get(), !reader.IsIDOwned(skinIDs[i]), reader.GetPrice(skinIDs[i]) == -1);
}

void SkinTag::OnItemClick(int index) {
  // There is no test for the item already selected, unlike the kit and vehicle panels, so that tap
  // goes on and applies the skin again.
  if (index < 0 || index >= static_cast<int>(skinIDs.size())) return;
  Widgets::PlayClick();
  Vorlo::ItemListReader& reader = Skins::itemListReader();
  const std::string id = skinIDs[static_cast<size_t>(index)];
  // One call both tests and selects: true means the skin is owned and is now the active one, so
  // nothing more has to be set on the reader.
  if (reader.SetActiveIDIfOwned(id)) {
    MoveMarker(items_, lastIndexSelected, index);
    if (auto* m = DismountManager::instance()) m->demoSkin.clear();
    Skins::UpdateSkin();
    return;
  }
  // Bought and refused both end the tap here. A purchase therefore does not select the skin; the
  // next tap does, through the ownership branch above.
  if (ShopPurchase::Buy(reader, id, Item(index)) != ShopPurchase::Result::TriedByAd) return;
  // The panel may be gone when the video ends; the demo starts anyway and only the marker move
  // needs the panel.
  engine::Weak<SkinTag> self = this;
  TryByAd::Offer([self, id, index] {
    if (auto* m = DismountManager::instance()) m->EnterDemo(id, std::nullopt, std::nullopt, std::nullopt);
    if (SkinTag* t = self.get()) MoveMarker(t->items_, t->lastIndexSelected, index);
  });
}

// ---- kits ----

engine::GameObject* UIKitTag::Item(int index) const { return ItemGrid::At(items_, index); }

void UIKitTag::GetUIComponents() {
  Widgets::OnClick(gameObject(), "bt_try_all", [] { OpenPopup("PopupKitSelect"); });
  Vorlo::ItemListReader& reader = Character::KitManager::itemListReader();
  items_ = BuildPanel(this, reader, kitIDs, kitCount, "UI/itemKitPrefab", "UI/KitPreviews/");
  // Both lists are appended to below. Without clearing, a second build would leave old entries in
  // front and shift every index away from kitIDs.
  layerLock.clear();
  kitUnlockStatus.clear();
  const int map = MapPlaying();
  for (size_t i = 0; i < items_.size(); ++i) {
    layerLock.push_back(Widgets::Find(items_[i].get(), "layer_lock"));
    // The first kit is unlocked without asking the save; the others depend on the map being
    // played, so the same kit can be open on one map and locked on another.
    bool unlocked = i == 0 || Vorlo::VexoSaveManager::IsKitUnlock(kitIDs[i], map);
    kitUnlockStatus.push_back(unlocked);
    ShopPurchase::ShowLock(items_[i].get(), !unlocked, reader.GetPrice(kitIDs[i]) == -1);
  }
}

void UIKitTag::OnItemClick(int index) {
  // A tap on the selected kit returns before the click sound.
  if (index < 0 || index >= static_cast<int>(kitIDs.size()) || index == lastIndexSelected) return;
  Widgets::PlayClick();
  Vorlo::ItemListReader& reader = Character::KitManager::itemListReader();
  const std::string id = kitIDs[static_cast<size_t>(index)];
  // This reads the flags cached when the panel was built, not the save, so a change of unlock
  // state has to update the cache too.
  if (kitUnlockStatus[static_cast<size_t>(index)]) {
    MoveMarker(items_, lastIndexSelected, index);
    selectedKit_ = id;
    // The next run's reset loads the kit popup's choice: the panel's choice must outlive this run.
    if (auto* popup = PopupKitSelect::instance()) popup->selectedKit = id;
    Character::KitManager::LoadKit(id);
    return;
  }
  switch (ShopPurchase::Buy(reader, id, Item(index))) {
    case ShopPurchase::Result::Bought:
      // The unlock is saved for the current map, and the cached flag follows at once. Without the
      // flag the next tap would go to Buy again and charge a second time instead of choosing the
      // kit.
      Vorlo::VexoSaveManager::SetKits(id, MapPlaying());
      kitUnlockStatus[static_cast<size_t>(index)] = true;
      return;
    case ShopPurchase::Result::Refused:
      return;
    case ShopPurchase::Result::TriedByAd:
      // Just the id is captured: a try changes neither the marker nor selectedKit_, so the panel
      // is not needed afterwards.
      TryByAd::Offer([id] {
        if (auto* m = DismountManager::instance()) m->EnterDemo(std::nullopt, std::nullopt, std::nullopt, id);
      });
      return;
  }
}

// ---- vehicles ----

engine::GameObject* VehicleTag::Item(int index) const { return ItemGrid::At(items_, index); }

void VehicleTag::GetUIComponents() {
  Widgets::OnClick(gameObject(), "bt_try_all", [] { OpenPopup("PopupVehicleSelect"); });
  Vorlo::ItemListReader& reader = Character::VehicleManager::itemListReader();
  items_ = BuildPanel(this, reader, vehicleIDs, vehicleCount, "UI/itemVehiclePrefab", "UI/VehiclePreviews/");
  for (size_t i = 0; i < items_.size(); ++i)
    ShopPurchase::ShowLock(items_[i].get(), !reader.IsIDOwned(vehicleIDs[i]), reader.GetPrice(vehicleIDs[i]) == -1);
  // The marker starts on the vehicle being ridden (the first one on a fresh start), so a tap on the first
  // item after choosing another in an earlier scene still brings it back.
  lastIndexSelected = 0;
  // If no id matches the active one, the index stays at the 0 set above.
  for (size_t i = 0; i < vehicleIDs.size(); ++i)
    if (vehicleIDs[i] == reader.GetActiveID()) lastIndexSelected = static_cast<int>(i);
  // Sets the mark directly, as there is no earlier one to clear in a newly built grid.
  ItemGrid::SetMarker(items_, lastIndexSelected, true);
}

void VehicleTag::OnItemClick(int index) {
  // Since the marker starts on the active vehicle, a tap on it is ignored from the start, before
  // the click sound.
  if (index < 0 || index >= static_cast<int>(vehicleIDs.size()) || index == lastIndexSelected) return;
  Widgets::PlayClick();
  Vorlo::ItemListReader& reader = Character::VehicleManager::itemListReader();
  const std::string id = vehicleIDs[static_cast<size_t>(index)];
  if (reader.IsIDOwned(id)) {
    MoveMarker(items_, lastIndexSelected, index);
    // Ownership was tested just above, so the result is not needed. The active id and the cleared
    // demo vehicle must both be in place before UpdateVehicle, which takes no id; the kit and skin
    // follow two frames later.
    reader.SetActiveIDIfOwned(id);
    if (auto* m = DismountManager::instance()) m->demoVehicle.clear();
    Character::VehicleManager::UpdateVehicle();
    ReloadKitAndSkin();
    return;
  }
  // Bought and refused end the tap, so a vehicle just bought waits for another tap to become
  // active.
  if (ShopPurchase::Buy(reader, id, Item(index)) != ShopPurchase::Result::TriedByAd) return;
  // The marker and the active id stay on the current vehicle during a try; the tried one is passed
  // to the demo alone.
  TryByAd::Offer([id] {
    if (auto* m = DismountManager::instance()) m->EnterDemo(std::nullopt, std::nullopt, id, std::nullopt);
  });
}

WF_REGISTER_COMPONENT(SkinTag);
WF_REGISTER_COMPONENT(UIKitTag);
WF_REGISTER_COMPONENT(VehicleTag);

}  // namespace Wreckfall::UI
