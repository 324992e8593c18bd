/*
 * Three popups share one SelectionPopupCore, which builds the grid, keeps ids and items matched by
 * index, and remembers the marked item. A tap passes through BeginTap and then splits on price: -1
 * offers a video whose callback starts a demo run, while another price moves the marker, makes the
 * id active and applies it through the matching manager. Taps work on the ids that Build stored,
 * so Build has to come first.
 */
#include "ui/selection_popups.h"

#include <optional>

#include "camera/dismounting_camera.h"
#include "camera/vexo_camera_zoom.h"
#include "character/kits/kit_manager.h"
#include "character/skins/skin_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tweens.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/scheduler/l_watcher.h"
#include "run/dismount_manager.h"
#include "run/vehicle_manager.h"
#include "ui/item_grid.h"
#include "ui/try_by_ad.h"
#include "ui/ui_game_play_manager.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {
namespace {
using Skins = Character::BodyModule::SkinManager;
using Game::DismountManager;

// A popup closes itself after a kit or vehicle try, back to the HUD.
void CloseToHud(engine::GameObject* popup) {
  // The popup is hidden even when there is no HUD instance to bring back.
  Widgets::SetActive(popup, false);
  if (auto* hud = UIGamePlayManager::instance()) hud->gameObject()->SetActive(true);
}
}  // namespace

void SelectionPopupCore::Build(engine::GameObject* root, Vorlo::ItemListReader& reader, const char* itemTemplate,
                               const char* previews, float extraHeight, const std::function<void(int)>& onClick) {
  scrollRect = Widgets::Find<engine::ScrollRect>(root, "scrollRect");
  rectContentScrollview = Widgets::Find<engine::RectTransform>(root, "Content");
  // The catalogue's order fixes the index used from here on: item i, ids[i] and the index passed
  // to onClick all mean the same entry.
  ids = reader.GetIDList();
  items = ItemGrid::Build(rectContentScrollview.get(), itemTemplate, static_cast<int>(ids.size()), extraHeight, onClick);
  for (size_t i = 0; i < items.size(); ++i) {
    ItemGrid::Fill(items[i].get(), reader, ids[i], previews);
    Widgets::SetActive(Widgets::Find(items[i].get(), "layer_try"), reader.GetPrice(ids[i]) == -1);
    // The tab panels build from the same item templates and use the lock layer for items not yet
    // available. Nothing is locked here, so it is hidden on every item.
    Widgets::SetActive(Widgets::Find(items[i].get(), "layer_lock"), false);
  }
  Widgets::OnClick(root, "bt_close", [root] { Widgets::SetActive(root, false); });
}

// The old mark is cleared before the new one is set, so moving to the index already marked leaves
// it on.
void SelectionPopupCore::MoveMarker(int index) {
  ItemGrid::SetMarker(items, lastIndexSelected, false);
  lastIndexSelected = index;
  ItemGrid::SetMarker(items, index, true);
}

// The click sounds even for a tap that stops here. The camera is released and the zoom reset only
// for an accepted tap, before the caller decides between a try and a choice.
bool SelectionPopupCore::BeginTap(int index) {
  Widgets::PlayClick();
  if (index == lastIndexSelected || index < 0 || index >= static_cast<int>(ids.size())) return false;
  if (auto* cam = Cinematography::DismountingCamera::instance()) cam->ReleaseCamera();
  if (auto* zoom = Cinematography::VexoCameraZoom::instance()) zoom->ResetZoom();
  return true;
}

void SelectionPopupCore::PopIn(engine::GameObject* root) {
  if (engine::GameObject* contain = Widgets::Find(root, "contain")) {
    // Starting from zero scale makes the pop-in replay at each opening, growing to full size in
    // 0.1 s. The grid is also put back to its origin, so an earlier scroll position is not kept.
    contain->transform().SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(contain->transform(), 1.0f, 0.1f);
  }
  if (engine::RectTransform* content = rectContentScrollview.get()) content->anchoredPosition = {0, 0};
}

// ---- skins ----

void PopupCharacterSelect::GetUIComponents() {
  Vorlo::ItemListReader& reader = Skins::itemListReader();
  list.Build(gameObject(), reader, "UI/itemCharacterPrefab", "UI/SkinPreviews/", 70,
             [this](int i) { OnItemClick(i); });
  maxCharacter = static_cast<int>(list.ids.size());
  // With an empty catalogue there is no item to mark, so the marker stays at -1.
  if (maxCharacter == 0) return;
  // Falls back to the first item when no id matches the active one. BeginTap then treats that item
  // as already selected and ignores a tap on it.
  int active = 0;
  for (int i = 0; i < maxCharacter; ++i)
    if (list.ids[static_cast<size_t>(i)] == reader.GetActiveID()) active = i;
  list.MoveMarker(active);
}

void PopupCharacterSelect::OnEnable() {
  BaseUI<PopupCharacterSelect>::OnEnable();
  list.PopIn(gameObject());
}

void PopupCharacterSelect::OnItemClick(int index) {
  if (!list.BeginTap(index)) return;
  Vorlo::ItemListReader& reader = Skins::itemListReader();
  const std::string id = list.ids[static_cast<size_t>(index)];
  if (reader.GetPrice(id) == -1) {
    // The callback runs later, when the popup may be gone. The demo starts regardless; the weak
    // handle guards just the marker move.
    engine::Weak<PopupCharacterSelect> self = this;
    TryByAd::Offer([self, id, index] {
      // The skin is the first argument of EnterDemo, the vehicle the third and the kit the fourth;
      // an entry left as nullopt names nothing to try.
      if (auto* m = DismountManager::instance()) m->EnterDemo(id, std::nullopt, std::nullopt, std::nullopt);
      if (auto* p = self.get()) p->list.MoveMarker(index);
    });
    return;
  }
  list.MoveMarker(index);
  // UpdateSkin takes no id, so the active id and the cleared demo skin have to be in place before
  // it is called.
  reader.SetActiveID(id);
  if (auto* m = DismountManager::instance()) m->demoSkin.clear();
  Skins::UpdateSkin();
}

// ---- kits ----

void PopupKitSelect::GetUIComponents() {
  // Unlike the skins, no item is marked after building: the index stays at -1 and the first tap on
  // any kit is accepted.
  list.Build(gameObject(), Character::KitManager::itemListReader(), "UI/itemKitPrefab", "UI/KitPreviews/", 0,
             [this](int i) { OnItemClick(i); });
  kitCount = static_cast<int>(list.ids.size());
}

void PopupKitSelect::OnEnable() {
  BaseUI<PopupKitSelect>::OnEnable();
  list.PopIn(gameObject());
}

void PopupKitSelect::OnItemClick(int index) {
  if (!list.BeginTap(index)) return;
  Vorlo::ItemListReader& reader = Character::KitManager::itemListReader();
  const std::string id = list.ids[static_cast<size_t>(index)];
  if (reader.GetPrice(id) == -1) {
    engine::Weak<PopupKitSelect> self = this;
    // A try leaves the marker and selectedKit as they were, so the same kit can be tapped again
    // later. The popup closes to the HUD if it still exists.
    TryByAd::Offer([self, id] {
      if (auto* m = DismountManager::instance()) m->EnterDemo(std::nullopt, std::nullopt, std::nullopt, id);
      if (auto* p = self.get()) CloseToHud(p->gameObject());
    });
    return;
  }
  list.MoveMarker(index);
  reader.SetActiveID(id);
  // Kept apart from the reader's active id, and also written by the kit panel when a kit is chosen
  // there.
  selectedKit = id;
  Character::KitManager::LoadKit(id);
  if (auto* m = DismountManager::instance()) m->demoKit.clear();
}

// ---- vehicles ----

void PopupVehicleSelect::GetUIComponents() {
  list.Build(gameObject(), Character::VehicleManager::itemListReader(), "UI/itemVehiclePrefab", "UI/VehiclePreviews/",
             70, [this](int i) { OnItemClick(i); });
  vehicleCount = static_cast<int>(list.ids.size());
}

void PopupVehicleSelect::OnEnable() {
  BaseUI<PopupVehicleSelect>::OnEnable();
  // The overlay fades from clear to opaque in the same 0.1 s as the pop-in.
  if (auto* overlay = Widgets::Find<engine::Image>(gameObject(), "img_overlay")) {
    overlay->SetAlpha(0);
    engine::Tweens::Fade(*overlay, 1, 0.1f);
  }
  list.PopIn(gameObject());
}

void PopupVehicleSelect::OnItemClick(int index) {
  if (!list.BeginTap(index)) return;
  Vorlo::ItemListReader& reader = Character::VehicleManager::itemListReader();
  const std::string id = list.ids[static_cast<size_t>(index)];
  if (reader.GetPrice(id) == -1) {
    engine::Weak<PopupVehicleSelect> self = this;
    // As with kits, a try does not move the marker or change the active id; the vehicle goes in as
    // the third argument.
    TryByAd::Offer([self, id] {
      if (auto* m = DismountManager::instance()) m->EnterDemo(std::nullopt, std::nullopt, id, std::nullopt);
      if (auto* p = self.get()) CloseToHud(p->gameObject());
    });
    return;
  }
  list.MoveMarker(index);
  reader.SetActiveID(id);
  // The active id is set and the demo vehicle cleared before UpdateVehicle, which receives no id
  // of its own.
  if (auto* m = DismountManager::instance()) m->demoVehicle.clear();
  Character::VehicleManager::UpdateVehicle();
  // The kit and skin are applied again two frames after the vehicle update, not in the same call.
  // The lambda captures nothing, so it does not depend on the popup still existing.
  Vorlo::LWatcher::ScheduleFrames([] {
    Character::KitManager::LoadKit(std::nullopt);
    Skins::UpdateSkin();
  }, 2);
}

WF_REGISTER_COMPONENT(PopupCharacterSelect);
WF_REGISTER_COMPONENT(PopupKitSelect);
WF_REGISTER_COMPONENT(PopupVehicleSelect);

}  // namespace Wreckfall::UI
