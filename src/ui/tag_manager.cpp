/*
 * Runs a tab bar in which opening one panel closes the others. Each tab is a number that indexes
 * its button, its "On" and "Off" looks and its panel, and the looks are switched together with the
 * panel. GetUIComponents has to fill the handles before SetUIEvents attaches the taps and
 * RefreshUI sets the first looks.
 */
#include "ui/tag_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {
namespace {
// The order must match the values of Tab, because the loops cast this index straight to a Tab.
constexpr const char* kTabNames[TagManager::kTabCount] = {"bt_props", "bt_kit", "bt_vehicle", "bt_character"};
}

void TagManager::Serialize(engine::Archive& a) {
  BaseUI<TagManager>::Serialize(a);
  // The panels come from serialized fields, while the buttons and looks are found by name in
  // GetUIComponents.
  a.Field("propTag", propTag);
  a.Field("kitTag", kitTag);
  a.Field("vehicleTag", vehicleTag);
  a.Field("skinTag", skinTag);
}

void TagManager::GetUIComponents() {
  engine::GameObject* root = gameObject();
  // These arrays hold pointers to the members, so the loop writes the members themselves; all
  // three must keep the order of kTabNames.
  engine::Weak<engine::Button>* buttons[] = {&bt_prop, &bt_kit, &bt_vehicle, &bt_character};
  engine::Weak<engine::GameObject>* ons[] = {&bt_prop_on, &bt_kit_on, &bt_vehicle_on, &bt_character_on};
  engine::Weak<engine::GameObject>* offs[] = {&bt_prop_off, &bt_kit_off, &bt_vehicle_off, &bt_character_off};
  for (int i = 0; i < kTabCount; ++i) {
    engine::GameObject* tab = Widgets::Find(root, kTabNames[i]);
    *buttons[i] = tab ? tab->GetComponent<engine::Button>() : nullptr;
    *ons[i] = Widgets::DirectChild(tab, "On");
    *offs[i] = Widgets::DirectChild(tab, "Off");
  }
}

void TagManager::SetUIEvents() {
  engine::Weak<engine::Button> buttons[] = {bt_prop, bt_kit, bt_vehicle, bt_character};
  // i is captured by value, so each listener keeps its own tab. A button that was not found is
  // skipped.
  for (int i = 0; i < kTabCount; ++i)
    if (engine::Button* b = buttons[i].get()) b->onClick.AddListener([this, i] { ToggleTab(static_cast<Tab>(i)); });
  Widgets::OnClick(gameObject(), "SelectBackGroundButton", [this] { SelectBackGround(); });
}

// The looks follow the panels as the scene opens.
void TagManager::RefreshUI() {
  for (int i = 0; i < kTabCount; ++i) SetLook(static_cast<Tab>(i), IsOpen(static_cast<Tab>(i)));
}

engine::GameObject* TagManager::Panel(Tab tab) const {
  switch (tab) {
    case Props: return propTag.get();
    case Kit: return kitTag.get();
    case Vehicle: return vehicleTag.get();
    case Character: return skinTag.get();
    default: return nullptr;
  }
}

bool TagManager::IsOpen(Tab tab) const {
  engine::GameObject* panel = Panel(tab);
  // Reads the panel's own flag, and a tab without a panel counts as closed.
  return panel && panel->activeSelf();
}

void TagManager::SetLook(Tab tab, bool on) {
  engine::Weak<engine::GameObject> ons[] = {bt_prop_on, bt_kit_on, bt_vehicle_on, bt_character_on};
  engine::Weak<engine::GameObject> offs[] = {bt_prop_off, bt_kit_off, bt_vehicle_off, bt_character_off};
  Widgets::SetActive(ons[tab].get(), on);
  Widgets::SetActive(offs[tab].get(), !on);
}

void TagManager::ResetAllButtonStatus() {
  for (int i = 0; i < kTabCount; ++i) SetLook(static_cast<Tab>(i), false);
}

void TagManager::CloseAllTag() {
  for (int i = 0; i < kTabCount; ++i) Widgets::SetActive(Panel(static_cast<Tab>(i)), false);
}

void TagManager::ToggleTab(Tab tab) {
  Widgets::PlayClick();
  engine::GameObject* panel = Panel(tab);
  // A tab without a panel leaves the others as they are.
  if (!panel) return;
  if (panel->activeSelf()) {
    panel->SetActive(false);
    SetLook(tab, false);
    return;
  }
  // With Kit open, a tap on Vehicle turns all looks off, closes all panels, then opens and lights
  // Vehicle alone.
  ResetAllButtonStatus();
  CloseAllTag();
  panel->SetActive(true);
  SetLook(tab, true);
}

void TagManager::SelectBackGround() {
  Widgets::PlayClick();
  CloseAllTag();
  ResetAllButtonStatus();
  // The active scene is searched first and the first match is opened; the tabs are already closed
  // by then, even if no popup is found.
  for (engine::Scene* s : {engine::SceneManager::activeScene(), engine::SceneManager::persistentScene()})
    if (engine::GameObject* popup = s ? s->FindObject("PopupBackgroundSelect", true) : nullptr) {
      popup->SetActive(true);
      return;
    }
}

WF_REGISTER_COMPONENT(TagManager);

}  // namespace Wreckfall::UI
