/*
 * Turns key presses into the actions of the screens. Update, on the single live instance, maps
 * each key to a static step, and each step looks up the screens it needs at that moment and does
 * nothing when they are not showing. Space is the one key with memory: a flag shared by the whole
 * process ties its release to the press that started the meter. Back tries dialogs, notice, offers
 * and tab panels in that order, and reaches the pause dialog only when none of them took the key.
 */
#include "ui/keyboard_play.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "run/dismount_manager.h"
#include "ui/choice_map_tag.h"
#include "ui/pause_dialog.h"
#include "ui/popup_deal.h"
#include "ui/popup_online_reward.h"
#include "ui/tag_manager.h"
#include "ui/ui_game_play_manager.h"
#include "ui/ui_home.h"
#include "ui/ui_manager.h"
#include "ui/video_not_available_popup.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {

WF_REGISTER_COMPONENT(KeyboardPlay);

namespace {

using engine::Input::GetKeyDown;
using engine::Input::GetKeyUp;
using engine::KeyCode;

struct KeyState {
  engine::Weak<KeyboardPlay> live;
  bool spaceHolding = false;  // the meter swinging was started by Space
};

KeyState& Keys() {
  static KeyState s;
  // The initializer runs once, on the first call, and registers a reset that puts the state back
  // to its defaults. The comma expression only supplies a value to store.
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = KeyState{}; }), true);
  (void)registered;
  return s;
}
engine::Weak<KeyboardPlay>& Live() { return Keys().live; }

// The HUD's start view is on screen and nothing covers it: the keys of the start view may act.
UIGamePlayManager* ReadyHud() {
  UIGamePlayManager* hud = UIGamePlayManager::instance();
  auto* manager = Game::DismountManager::instance();
  if (!hud || !manager || !hud->gameObject()->activeInHierarchy()) return nullptr;
  if (manager->dismountPhase != Game::DismountManager::DismountPhase::READY || KeyboardPlay::TopDialog()) return nullptr;
  engine::GameObject* start = hud->goContainStart.get();
  return start && start->activeInHierarchy() ? hud : nullptr;
}

// Returns false for a missing, hidden or buttonless widget, so callers can chain several names and
// stop at the first that takes the press.
bool PressWidget(engine::GameObject* root, const char* name) {
  engine::GameObject* g = Widgets::Find(root, name);
  auto* button = g && g->activeInHierarchy() ? g->GetComponent<engine::Button>() : nullptr;
  return button && button->Press();
}

bool AnyTabOpen(TagManager* tags) {
  for (const engine::ObjectRef* panel : {&tags->propTag, &tags->kitTag, &tags->vehicleTag, &tags->skinTag})
    if (engine::GameObject* g = panel->get(); g && g->activeInHierarchy()) return true;
  return false;
}

}  // namespace

void KeyboardPlay::Awake() {
  // While another instance lives, this one only marks itself, otherwise one key press would act
  // twice.
  if (Live()) {
    inert_ = true;
    return;
  }
  Live() = this;
  Keys().spaceHolding = false;
}

void KeyboardPlay::OnDestroy() {
  // An inert copy that goes away must not end a hold belonging to the live instance.
  if (!inert_) Keys().spaceHolding = false;
}

engine::GameObject* KeyboardPlay::TopDialog() {
  engine::Canvas* top = nullptr;
  for (engine::Canvas* c : engine::Canvas::all()) {
    // A dialog already asked to go is skipped, so a second key press does not land on it while it
    // still exists.
    if (!c->isRootCanvas() || !c->gameObject()->activeInHierarchy() || c->destroyRequested()) continue;
    // Sorting orders up to this limit count as ordinary screens, anything above as a dialog.
    if (c->sortingOrder <= UIManager::kFirstMaxSortOrder) continue;
    // On equal orders the canvas later in the list wins.
    if (!top || c->sortingOrder >= top->sortingOrder) top = c;
  }
  return top ? top->gameObject() : nullptr;
}

void KeyboardPlay::HoldPush() {
  // A finger or the mouse already on the screen owns the meter.
  if (engine::Input::touchCount() > 0) return;
  if (UIGamePlayManager* hud = ReadyHud()) {
    hud->StartMeter();
    // Set only when a meter was really started, so a Space press on a covered HUD leaves nothing
    // to release.
    Keys().spaceHolding = true;
  }
}

void KeyboardPlay::ReleasePush() {
  if (!Keys().spaceHolding) return;
  // Cleared before the HUD is looked up, so the hold ends even if the start view is no longer
  // ready; ReleaseMeter is then not called.
  Keys().spaceHolding = false;
  if (UIGamePlayManager* hud = ReadyHud()) hud->ReleaseMeter();
}

void KeyboardPlay::SwitchPose(bool next) {
  // The pose stays fixed while Space holds the meter.
  if (Keys().spaceHolding) return;
  if (UIGamePlayManager* hud = ReadyHud()) hud->SwitchPose(next);
}

// The home screen's offers open over it: keys go to the offer, not to the map choice below.
static engine::GameObject* OpenHomeOffer() {
  for (engine::GameObject* g : {PopupDeal::instance() ? PopupDeal::instance()->gameObject() : nullptr,
                                PopupOnlineReward::instance() ? PopupOnlineReward::instance()->gameObject() : nullptr})
    if (g && g->activeInHierarchy()) return g;
  return nullptr;
}

void KeyboardPlay::StartHighlightedMap() {
  UIHome* home = UIHome::instance();
  if (!home || !home->gameObject()->activeInHierarchy() || TopDialog() || OpenHomeOffer()) return;
  home->Play();
}

void KeyboardPlay::Back() {
  if (engine::GameObject* dialog = TopDialog()) {
    // As its own close button would, so the dialog's goodbye (time given back) happens the same way.
    if (PressWidget(dialog, "bt_close") || PressWidget(dialog, "bt_resume") || PressWidget(dialog, "bt_ok")) return;
    // A dialog with none of these buttons to press is removed directly.
    engine::Destroy(dialog);
    return;
  }
  if (VideoNotAvailablePopup* notice = VideoNotAvailablePopup::instance();
      notice && notice->gameObject()->activeInHierarchy()) {
    notice->gameObject()->SetActive(false);
    return;
  }
  if (engine::GameObject* offer = OpenHomeOffer()) {
    // The key is used up here even if the button does not take the press, so nothing beneath the
    // offer reacts.
    PressWidget(offer, "bt_close");
    return;
  }
  if (TagManager* tags = TagManager::instance(); tags && AnyTabOpen(tags)) {
    tags->ResetAllButtonStatus();
    tags->CloseAllTag();
    return;
  }
  UIGamePlayManager* hud = UIGamePlayManager::instance();
  if (hud && hud->gameObject()->activeInHierarchy() && Game::DismountManager::instance()) {
    // Has to come before the pause dialog: with a dialog on top ReadyHud returns nullptr and the
    // release would not reach the meter. Esc during a hold therefore releases the push first and
    // then asks for the pause.
    if (Keys().spaceHolding) ReleasePush();
    UIManager::ShowPauseDialog();
  }
}

void KeyboardPlay::Update() {
  if (inert_) return;
  if (GetKeyDown(KeyCode::Escape)) Back();
  // Press is handled before release, so a tap reported as both in one frame still starts and then
  // releases the meter.
  if (GetKeyDown(KeyCode::Space)) HoldPush();
  if (GetKeyUp(KeyCode::Space)) ReleasePush();
  if (GetKeyDown(KeyCode::Left) || GetKeyDown(KeyCode::Down)) SwitchPose(false);
  if (GetKeyDown(KeyCode::Right) || GetKeyDown(KeyCode::Up)) SwitchPose(true);
  if (GetKeyDown(KeyCode::Return)) StartHighlightedMap();
}

}  // namespace Wreckfall::UI
