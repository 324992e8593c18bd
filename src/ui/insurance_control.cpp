/*
 * Two controls that display stored state and change it on a tap. The insurance switch keeps no
 * insurance state of its own: it asks the dismount manager, toggles it there and redraws from the
 * answer, and its frame check redraws only when the run enters or leaves READY. The scenery
 * chooser keeps one marker per child of the content, lights the stored choice, and on a tap moves
 * the mark, saves the index and passes it to the live background.
 */
#include "ui/insurance_control.h"

#include "engine/core/game_object.h"
#include "engine/core/kv_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "environment/background/background_follow.h"
#include "run/dismount_finance.h"
#include "run/dismount_manager.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {
using Game::DismountManager;

void InsuranceControl::GetUIComponents() {
  engine::GameObject* root = gameObject();
  button_ = Widgets::Find(root, "bt_insurance");
  // button_ has to be found first, because both looks are searched under it.
  on_ = Widgets::DirectChild(button_.get(), "On");
  off_ = Widgets::DirectChild(button_.get(), "Off");
  label_ = Widgets::Find<engine::Text>(root, "txt_insurance");
  goldLabel_ = Widgets::Find(root, "GoldAfterReserved");
  unpaid_ = Widgets::Find(root, "txt_insurance_unpaid");
}

void InsuranceControl::SetUIEvents() { Widgets::OnClick(gameObject(), "bt_insurance", [this] { Toggle(); }); }

void InsuranceControl::Toggle() {
  auto* m = DismountManager::instance();
  // The phase is read again at the tap, so a click that arrives before Update has hidden the
  // button cannot change the insurance of a run already pushed.
  if (!m || m->dismountPhase != DismountManager::DismountPhase::READY) return;
  m->ToggleInsurance();
  // Read back after the toggle, so the sound follows what the manager now holds.
  if (m->insuranceOn()) {
    if (auto* audio = Game::VexoAudioManager::instance()) audio->PlayBuyInsurance();
  } else {
    Widgets::PlayClick();
  }
  RefreshUI();
}

void InsuranceControl::RefreshUI() {
  auto* m = DismountManager::instance();
  // Without a manager both flags are false, which hides the button, the gold label and the unpaid
  // notice.
  const bool ready = m && m->dismountPhase == DismountManager::DismountPhase::READY;
  const bool on = m && m->insuranceOn();
  Widgets::SetActive(button_.get(), ready);
  Widgets::SetActive(goldLabel_.get(), ready);
  Widgets::SetActive(on_.get(), on);
  Widgets::SetActive(off_.get(), !on);
  if (engine::Text* t = label_.get())
    t->SetText(on ? "Insured" : "Insure " + std::to_string(DismountManager::insurancePrice));
  Widgets::SetActive(unpaid_.get(), !ready && m && m->insuranceUnpaid());
  // Update compares against this value; storing it here keeps the redraw to one per change.
  shownReady_ = ready;
}

// The run's phase changes outside this control (push, reset): follow it.
void InsuranceControl::Update() {
  auto* m = DismountManager::instance();
  const bool ready = m && m->dismountPhase == DismountManager::DismountPhase::READY;
  if (ready != shownReady_) RefreshUI();
}

void PopupBackgroundSelect::GetUIComponents() {
  engine::GameObject* root = gameObject();
  Widgets::OnClick(root, "CloseButton", [root] {
    Widgets::PlayClick();
    root->SetActive(false);
  });
  selectTransform.clear();
  engine::GameObject* content = Widgets::Find(root, "Content");
  // The list is already empty here, so without a content Choose turns down every index.
  if (!content) return;
  currenBackGroundSelect = static_cast<int>(engine::KeyValueStore::GetInt(Environment::BackGroundFollow::selectKey, 0));
  engine::Transform& t = content->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::GameObject* bt = t.GetChild(i)->gameObject();
    engine::GameObject* marker = Widgets::DirectChild(bt, "selectImage");
    // Pushed for each child, so list position i stays child i.
    selectTransform.push_back(marker);
    Widgets::SetActive(marker, i == currenBackGroundSelect);
    if (auto* b = bt->GetComponent<engine::Button>()) b->onClick.AddListener([this, i] { Choose(i); });
  }
}

void PopupBackgroundSelect::Choose(int index) {
  Widgets::PlayClick();
  if (index == currenBackGroundSelect || index < 0 || index >= static_cast<int>(selectTransform.size())) return;
  // The stored index may lie outside the list: with 4 sceneries and a stored 7 no marker is lit,
  // and a tap on 2 skips this step and just lights marker 2.
  if (currenBackGroundSelect >= 0 && currenBackGroundSelect < static_cast<int>(selectTransform.size()))
    Widgets::SetActive(selectTransform[static_cast<size_t>(currenBackGroundSelect)].get(), false);
  Widgets::SetActive(selectTransform[static_cast<size_t>(index)].get(), true);
  engine::KeyValueStore::SetInt(Environment::BackGroundFollow::selectKey, index);
  currenBackGroundSelect = index;
  if (auto* bg = Environment::BackGroundFollow::instance()) bg->ChangerBG(index);
}

WF_REGISTER_COMPONENT(InsuranceControl);
WF_REGISTER_COMPONENT(PopupBackgroundSelect);

}  // namespace Wreckfall::UI
