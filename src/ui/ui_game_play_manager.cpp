/*
 * Drives the playing scene's display through its two views. Pressing the start button runs a
 * looping tween on the meter that keeps rewriting forceNormalized; releasing it kills the tween
 * and hands that value to DismountManager, and the phase held there decides which view RefreshUI
 * shows. During the run Update copies the live total into the score label, and Stop ends the run
 * through the same manager. Pose switches, ejections, kit use and stops are also reported to
 * Replay::Recorder.
 */
#include "ui/ui_game_play_manager.h"

#include "engine/core/component_contract.h"
#include "ads/vexo_ads_manager.h"
#include "audio/audio_manager.h"
#include "audio/sound_names.h"
#include "camera/dismounting_camera.h"
#include "camera/vexo_camera_zoom.h"
#include "character/kits/kit.h"
#include "character/kits/kit_manager.h"
#include "character/skins/skin_manager.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "props/pool_manager.h"
#include "props/prop_base.h"
#include "run/character_statistics.h"
#include "run/dismount_manager.h"
#include "run/game_config.h"
#include "run/pose_ejector.h"
#include "run/props_in_map_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "replay/replay_recorder.h"
#include "ui/popup_prop_select.h"
#include "ui/scene_manager.h"
#include "ui/tag_manager.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {
namespace {

using Game::DismountManager;

Character::Vehicle* CurrentVehicle() { return Character::VehicleManager::currentVechicle(); }

void ReleaseCameraAndResetZoom() {
  if (auto* cam = Cinematography::DismountingCamera::instance()) cam->ReleaseCamera();
  if (auto* zoom = Cinematography::VexoCameraZoom::instance()) zoom->ResetZoom();
}

}  // namespace

void UIGamePlayManager::GetUIComponents() {
  engine::GameObject* root = gameObject();
  goContainStart = Widgets::Find(root, "Start");
  goContainPlaying = Widgets::Find(root, "Playing");
  txt_BestScore = Widgets::Find<engine::Text>(root, "txt_best_score");
  txt_CurrentScore = Widgets::Find<engine::Text>(root, "txt_score");
  forceSliderInStart = Widgets::Find<engine::Image>(root, "forceSliderInStart");
  countdownText = Widgets::Find<engine::Text>(root, "CountdownText");
  bt_eject = Widgets::Find(root, "bt_eject");
  bt_useKit = Widgets::Find(root, "bt_usekit");
  // Searched for inside Playing, so goContainPlaying has to be set first.
  bt_reset = Widgets::Find<engine::Button>(goContainPlaying.get(), "bt_reset");
  forceSliderInGame = Widgets::Find<engine::Image>(root, "forceSliderInGame");
}

void UIGamePlayManager::SetUIEvents() {
  engine::GameObject* start = goContainStart.get();
  Widgets::OnClick(start, "bt_next_pose", [this] { SwitchPose(true); });
  Widgets::OnClick(start, "bt_prev_pose", [this] { SwitchPose(false); });
  Widgets::OnClick(start, "bt_home", [this] { GoHome(); });
  // The meter needs the press and the release as separate events, which a click cannot give.
  if (auto* trigger = Widgets::Find<engine::EventTrigger>(start, "bt_start")) {
    trigger->pointerDown.Add([this](engine::PointerEventData&) { StartMeter(); });
    trigger->pointerUp.Add([this](engine::PointerEventData&) { ReleaseMeter(); });
  }
  Widgets::OnClick(gameObject(), "bt_clear_props", [this] { ClearProps(); });
  Widgets::OnClick(gameObject(), "bt_eject", [this] { Eject(); });
  Widgets::OnClick(gameObject(), "bt_usekit", [this] { UseKit(); });
  if (engine::Button* stop = bt_reset.get()) stop->onClick.AddListener([this] { Stop(); });
}

// Picks the view from the run's phase. With no DismountManager, or in a phase other than PLAYING,
// the start view appears with score, force and meter back at zero.
void UIGamePlayManager::RefreshUI() {
  auto* m = DismountManager::instance();
  bool playing = m && m->dismountPhase == DismountManager::DismountPhase::PLAYING;
  Widgets::SetActive(goContainStart.get(), !playing);
  Widgets::SetActive(goContainPlaying.get(), playing);
  if (playing) {
    ShowPlayingUI();
  } else {
    if (engine::Text* score = txt_CurrentScore.get()) score->SetText("Score : 0");
    forceNormalized = 0;
    if (engine::Image* meter = forceSliderInStart.get()) meter->SetFillAmount(0);
  }
}

void UIGamePlayManager::ShowStartUI() {
  Widgets::SetActive(goContainPlaying.get(), false);
  Widgets::SetActive(goContainStart.get(), true);
  if (engine::Text* score = txt_CurrentScore.get()) score->SetText("Score : 0");
  forceNormalized = 0;
  if (engine::Image* meter = forceSliderInStart.get()) meter->SetFillAmount(0);
}

void UIGamePlayManager::ShowPlayingUI() {
  Widgets::SetActive(goContainStart.get(), false);
  Widgets::SetActive(goContainPlaying.get(), true);
  Character::Kit* kit = Character::KitManager::currentKit();
  // A kit that is missing or not usable hides the button; UseKit hides it too, and it returns only
  // when this view is shown again with a usable kit.
  Widgets::SetActive(bt_useKit.get(), kit && kit->IsKitUsable());
  SetEjectBt();
}

void UIGamePlayManager::SetEjectBt() {
  Character::Vehicle* v = CurrentVehicle();
  Widgets::SetActive(bt_eject.get(), v && v->IsVehicleEjectable());
}

void UIGamePlayManager::UpdateCountdownText(const std::string& text) {
  if (engine::Text* label = countdownText.get()) label->SetText(text);
}

void UIGamePlayManager::UpdateBestScore(int score) {
  if (engine::Text* label = txt_BestScore.get()) label->SetText("Best   : " + std::to_string(score));
}

// Rewrites the score only while PLAYING, so the last total stays in the label after the run until
// the start view resets it.
void UIGamePlayManager::Update() {
  auto* m = DismountManager::instance();
  if (m && m->dismountPhase == DismountManager::DismountPhase::PLAYING && m->characterStatistics())
    if (engine::Text* score = txt_CurrentScore.get())
      score->SetText("Score : " + std::to_string(m->characterStatistics()->totalScore()));
}

void UIGamePlayManager::StartMeter() {
  engine::Image* meter = forceSliderInStart.get();
  if (!meter) return;
  // Ends a swing still running from an earlier press, so two tweens never drive the same meter.
  engine::Tweens::Kill(meter);
  meter->SetFillAmount(0);
  // Loops without end until Kill. InSine starts slowly: halfway through the upward swing the fill
  // is about 0.29, not 0.5, and the force lies 29 percent of the way from MIN_FORCE_PUSH to
  // MAX_FORCE_PUSH.
  engine::Tweens::FillAmount(*meter, 1, GameConfig::TIME_FILL_START_BUTTON)
      .SetEase(engine::Ease::InSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .OnUpdate([this, meter] {
        forceNormalized = engine::Mathf::Lerp(GameConfig::MIN_FORCE_PUSH, GameConfig::MAX_FORCE_PUSH, meter->fillAmount);
      });
}

// Ends the swing, pushes, and then moves the scene from aiming to running. The tween is killed
// first, so the fill copied to the playing view's meter is the one at release.
void UIGamePlayManager::ReleaseMeter() {
  engine::Image* meter = forceSliderInStart.get();
  if (meter) engine::Tweens::Kill(meter);
  if (auto* m = DismountManager::instance()) m->Push(forceNormalized);
  if (engine::Image* frozen = forceSliderInGame.get(); frozen && meter) {
    frozen->SetFillAmount(meter->fillAmount);
    frozen->color = meter->color;
  }
  ReleaseCameraAndResetZoom();
  Cinematography::VexoCameraZoom::SetCanControlCamera(false);
  Environment::Obstacles::PropBase::ActiveProp();
  if (TagManager* tags = TagManager::instance()) {
    tags->ResetAllButtonStatus();
    tags->CloseAllTag();
  }
  UpdateCountdownText("");
}

// The value goes unscaled to both the meter and the push: 0.6 fills it to 0.6 and pushes with 0.6.
// forceNormalized is set by hand because the tween that otherwise writes it has been killed.
void UIGamePlayManager::PushWith(float force) {
  if (engine::Image* meter = forceSliderInStart.get()) {
    engine::Tweens::Kill(meter);
    meter->SetFillAmount(force);
  }
  forceNormalized = force;
  ReleaseMeter();
}

void UIGamePlayManager::SwitchPose(bool next) {
  Widgets::PlayClick();
  Replay::Recorder::PoseSwitched(next);
  if (Character::Vehicle* v = CurrentVehicle()) {
    if (next) v->NextPushable();
    else v->PrevPushable();
  }
  // Kit and skin are reapplied after the switch, once the vehicle has its new pose.
  Character::KitManager::LoadKit(std::nullopt);
  Character::BodyModule::SkinManager::UpdateSkin();
  ReleaseCameraAndResetZoom();
}

// Clears the map's registry, the popup's last set and the pool in turn. The first two are skipped
// when absent; the pool is emptied regardless.
void UIGamePlayManager::ClearProps() {
  Widgets::PlayClick();
  if (auto* registry = Game::PropsInMapManager::instance()) registry->ClearPropInMap();
  if (auto* props = PopupPropSelect::instance()) props->ResetLastPropSet();
  PoolManager::RemoveAllPoolobj();
}

void UIGamePlayManager::GoHome() {
  Widgets::PlayClick();
  MuroFramework::VexoAdsManager::ShowIfLoaded(AdsType::Interstitial);
  SceneManager::LoadHomeWithIndicator();
}

// The record and the explosion sound come first and do not depend on a vehicle; only the ejection
// itself needs one with a current ejector.
void UIGamePlayManager::Eject() {
  Replay::Recorder::Ejected(true);
  Audio::AudioManager::PlaySource(Audio::SoundNames::explosion(), nullptr, true);
  if (Character::Vehicle* v = CurrentVehicle())
    if (Character::PoseEjector* ejector = v->currentPoseEjector()) ejector->Eject();
}

void UIGamePlayManager::UseKit() {
  Widgets::PlayClick();
  if (Character::Kit* kit = Character::KitManager::currentKit()) {
    Replay::Recorder::KitUsed(true);
    kit->UseKit();
    Widgets::SetActive(bt_useKit.get(), false);
  }
}

void UIGamePlayManager::Stop() {
  Widgets::PlayClick();
  auto* m = DismountManager::instance();
  // After a push at 12.0 s, a stop at 12.3 s is ignored and one at 12.5 s is accepted. An ignored
  // tap still clicks but is not recorded.
  if (!m || engine::Time::time() - m->dismountTime < kStopLockSeconds) return;
  Replay::Recorder::StopPressed();
  m->CompleteDismount();
  UpdateCountdownText("");
}

WF_REGISTER_COMPONENT(UIGamePlayManager);
WF_COMPONENT_CHILDREN(UIGamePlayManager, "Start", "Playing", "txt_best_score", "txt_score", "forceSliderInStart",
                      "CountdownText", "bt_eject", "bt_usekit", "Playing/bt_reset", "forceSliderInGame",
                      "Start/bt_next_pose", "Start/bt_prev_pose", "Start/bt_home", "Start/bt_start", "bt_clear_props");

}  // namespace Wreckfall::UI
