/*
 * Holds the game paused while the dialog is open and gives the time back however it closes.
 * pausedHere_ records whether this dialog stopped the clock: a plain close lifts only that pause,
 * while restart and home resume in any case and clear slow motion too. The HUD control offers the
 * pause button during PLAYING as long as no dialog is open.
 */
#include "ui/pause_dialog.h"

#include "camera/time_variance_agency.h"
#include "engine/core/game_object.h"
#include "run/dismount_manager.h"
#include "ui/scene_manager.h"
#include "ui/ui_game_play_manager.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {

WF_REGISTER_COMPONENT(PauseDialog);
WF_REGISTER_COMPONENT(HudPauseControl);

namespace {
using Cinematography::TimeVarianceAgency;

engine::Weak<PauseDialog>& Current() {
  static engine::Weak<PauseDialog> open;
  return open;
}

// Leaving the paused run for good: time runs again at the normal pace.
void LeavePause() {
  TimeVarianceAgency::Resume();
  TimeVarianceAgency::ClearSlowMotion();
}

}  // namespace

PauseDialog* PauseDialog::current() { return Current().get(); }

void PauseDialog::Awake() {
  Current() = this;
  // A pause already in force is not this dialog's to lift, so the flag stays false and closing
  // leaves that pause alone.
  if (!TimeVarianceAgency::IsPaused()) {
    TimeVarianceAgency::Pause();
    pausedHere_ = true;
  }
}

void PauseDialog::Start() {
  engine::GameObject* root = gameObject();
  Widgets::OnClick(root, "bt_restart", [this] { RestartRun(); });
  Widgets::OnClick(root, "bt_home", [this] { GoHome(); });
  // "bt_resume" and "bt_close" close the dialog by their own close buttons; the time comes back with it.
}

void PauseDialog::OnDestroy() {
  // Covers closings that do not go through Resume, such as the dialog's own close buttons. Resume
  // clears the flag, so the time is not resumed twice.
  if (pausedHere_) TimeVarianceAgency::Resume();
  pausedHere_ = false;
}

void PauseDialog::Resume() {
  if (pausedHere_) TimeVarianceAgency::Resume();
  pausedHere_ = false;
  engine::Destroy(gameObject());
}

void PauseDialog::RestartRun() {
  Widgets::PlayClick();
  // Cleared first because LeavePause resumes the time itself; OnDestroy then has nothing left to
  // give back.
  pausedHere_ = false;
  LeavePause();
  if (auto* manager = Game::DismountManager::instance()) manager->ResetDismount();
  engine::Destroy(gameObject());
}

void PauseDialog::GoHome() {
  pausedHere_ = false;
  LeavePause();
  engine::Destroy(gameObject());
  if (UIGamePlayManager* hud = UIGamePlayManager::instance()) {
    hud->GoHome();  // plays the click itself
    return;
  }
  Widgets::PlayClick();
  SceneManager::LoadHomeScene(true, true, 0, 0, 0.5f, 0.3f, nullptr);
}

void HudPauseControl::Update() {
  auto* manager = Game::DismountManager::instance();
  bool show = manager && manager->dismountPhase == Game::DismountManager::DismountPhase::PLAYING && !PauseDialog::current();
  engine::GameObject* button = Widgets::DirectChild(gameObject(), "bt_pause");
  // Touches the button only when its state differs, since this runs every frame.
  if (button && button->activeSelf() != show) button->SetActive(show);
}

}  // namespace Wreckfall::UI
