#include "run/dismount_manager.h"

#include "ads/analytics_logger.h"
#include "camera/dismounting_camera.h"
#include "camera/time_variance_agency.h"
#include "camera/vexo_camera_zoom.h"
#include "character/kits/kit_manager.h"
#include "character/skins/skin_manager.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/kv_store.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "environment/blood_generator.h"
#include "environment/map_manager.h"
#include "framework/ads_vardo.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/economy/wallet_manager.h"
#include "framework/utilities/supporter.h"
#include "props/pool_manager.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "props/prop_base.h"
#include "run/character_statistics.h"
#include "run/dismount_finance.h"
#include "run/dismount_lab.h"
#include "run/game_config.h"
#include "audio/audio_manager.h"
#include "audio/sound_names.h"
#include "run/props_in_map_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "ui/popup_prop_select.h"
#include "ui/ui_complete.h"
#include "ui/ui_game_play_manager.h"

namespace Wreckfall::Game {
namespace {
using Vorlo::Supporter;
}

void DismountManager::Serialize(engine::Archive& a) {
  a.Field("homeDemo", homeDemo);
  a.Field("demoSkin", demoSkin);
  a.Field("demoMap", demoMap);
  a.Field("demoVehicle", demoVehicle);
  a.Field("demoKit", demoKit);
}

namespace {
// The home screen shows its buttons and scenery at once; the crash behind them is built a frame later,
// so the player never waits on it to see the screen.
engine::Routine BuildDemoAfterFirstFrame(DismountManager* manager) {
  co_await engine::NextFrame{};
  manager->ResetDismount();
}
}  // namespace

void DismountManager::Awake() {
  UBehavior<DismountManager>::Awake();
  // Every run of the scene is recorded from its reset on.
  Replay::Recorder::Install();
}

void DismountManager::Start() {
  engine::Time::SetTimeScale(1);
  engine::Time::SetFixedDeltaTime(engine::Time::timeScale() * GameConfig::FIXED_DELTA_TIME);
  engine::Time::SetTargetFrameRate(GameConfig::TARGET_FRAME_RATE);
  // A slow motion cut short by the last scene change left the agency slowed; this scene starts normal.
  Cinematography::TimeVarianceAgency::RecoverFromLostEnd();
  LayerManager::ConfigureCollisions();
  if (homeDemo) StartRoutine(BuildDemoAfterFirstFrame(this));
  else ResetDismount();
}

void DismountManager::ResetDismount() {
  Replay::Recorder::RunReset();
  // Box2D's order of contacts carries the world's history; a fresh world per run keeps runs (and their
  // replays) the same whatever was played before.
  engine::Physics2D::RebuildWorldsAtNextStep();
  DismountLab::ClearDismountLab();
  DismountFinance::ResetReservations();
  insuranceOn_ = false;
  insuranceUnpaid_ = false;
  Environment::MapManager::UpdateMap();
  Character::VehicleManager::UpdateVehicle();
  Character::KitManager::LoadKit(Supporter::IsStrNull(demoKit) ? std::nullopt : std::optional<std::string>(demoKit));
  if (auto* blood = Environment::BloodGenerator::instance()) blood->DisableAll();
  dismountPhase = DismountPhase::READY;
  if (characterStatistics_) {
    characterStatistics_->SetGoldFromInsurance(0);
    characterStatistics_->StopUpdating();
  }
  characterStatistics_.reset();
  if (auto* hud = UI::UIGamePlayManager::instance()) hud->ShowStartUI();
  if (auto* cam = Cinematography::DismountingCamera::instance()) {
    cam->vexoBlockCamera = false;
    cam->beingHold = false;
    cam->posAdjusting = true;
    cam->orthoAdjusting = true;
  }
  Cinematography::VexoCameraZoom::SetCanControlCamera(true);
}

void DismountManager::Push(float forceNormalized) {
  Character::Vehicle* vehicle = Character::VehicleManager::currentVechicle();
  if (!vehicle) return;
  Replay::Recorder::Pushed(forceNormalized);
  // Again just before the push, while the rider still rests on the cart: what was made and moved while props
  // were placed (previews, colliders remade after the reset) must not decide the run either.
  engine::Physics2D::RebuildWorldsNow();
  vehicle->Push(forceNormalized);
  // A wallet too short for the reservations pays nothing; insurance that was not paid must not pay out.
  insuranceUnpaid_ = insuranceOn_ && DismountFinance::GetBalanceAfterReserved() < 0;
  if (insuranceUnpaid_) {
    insuranceOn_ = false;
    DismountFinance::ReserveInsurance(0);
  }
  DismountFinance::PayReservations();
  dismountPhase = DismountPhase::PLAYING;
  runCompleted_ = false;
  dismountTime = engine::Time::time();
  if (homeDemo) return;
  // A run watched again is not played again: nothing reaches analytics.
  if (!Replay::Player::active()) {
    using Vorlo::AnalyticsLogger;
    AnalyticsLogger::LogEvent("Map_" + (!Supporter::IsStrNull(demoMap) ? demoMap : Environment::MapManager::currentMapID()));
    AnalyticsLogger::LogEvent("Vehicle_" + (!Supporter::IsStrNull(demoVehicle)
                                                ? demoVehicle
                                                : Character::VehicleManager::itemListReader().GetActiveID()));
    if (!Supporter::IsStrNull(demoKit)) AnalyticsLogger::LogEvent("Kit_" + demoKit);
    else if (!Supporter::IsStrNull(Character::KitManager::currentKitID()))
      AnalyticsLogger::LogEvent("Kit_" + Character::KitManager::currentKitID());
    AnalyticsLogger::LogEvent("Skin_" + (!Supporter::IsStrNull(demoSkin)
                                             ? demoSkin
                                             : Character::BodyModule::SkinManager::itemListReader().GetActiveID()));
  }
  if (auto* hud = UI::UIGamePlayManager::instance()) hud->ShowPlayingUI();
  characterStatistics_ = Character::StatisticsModule::CharacterStatistics::Create();
}

void DismountManager::CompleteDismount() {
  // A replay ends where its recording did, before this: it pays nothing and keeps no score.
  if (Replay::Player::active() && !homeDemo) return;
  if (homeDemo) {
    ResetDismount();
  } else if (dismountPhase != DismountPhase::PLAYING || runCompleted_) {
    // Only a pushed run that has not ended yet can complete: the watcher and the stop button may both
    // arrive, and the run must pay and show its results once.
    return;
  } else {
    // The run's results (gold, best score) reach the save together or not at all.
    engine::KeyValueStore::Transaction results;
    Replay::Recorder::RunEnded();
    ++completedRuns_;
    runCompleted_ = true;
    Vorlo::AdsVardo::HideBanner();
    Audio::AudioManager::PlaySource(Audio::SoundNames::complete(), gameObject(), false);
    if (auto* hud = UI::UIGamePlayManager::instance()) hud->gameObject()->SetActive(false);
    if (auto* done = UI::UIComplete::instance()) done->gameObject()->SetActive(true);
    if (characterStatistics_) characterStatistics_->StopUpdating();
    DismountLab::ClearDismountLab();
    if (characterStatistics_)
      Vorlo::WalletManager::EarnToWallet(
          "gold", characterStatistics_->goldEarned() + characterStatistics_->goldFromInsurance());
    if (auto* done = UI::UIComplete::instance()) done->UpdateInfo(characterStatistics_.get());
    if (auto* props = UI::PopupPropSelect::instance()) props->ResetLastPropSet();
    if (auto* registry = PropsInMapManager::instance()) registry->ClearPropInMap();
  }
  Environment::Obstacles::PropBase::StopProps();
  PoolManager::RemoveAllPoolobj();
}

void DismountManager::ToggleInsurance() {
  if (insuranceOn_) {
    insuranceOn_ = false;
    DismountFinance::ReserveInsurance(0);
  } else {
    insuranceOn_ = true;
    DismountFinance::ReserveInsurance(insurancePrice);
  }
}

void DismountManager::EnterDemo(std::optional<std::string> skin, std::optional<std::string> map,
                                std::optional<std::string> vehicle, std::optional<std::string> kit) {
  if (skin) demoSkin = *skin;
  if (map) demoMap = *map;
  if (vehicle) demoVehicle = *vehicle;
  if (kit) demoKit = *kit;
  ResetDismount();
  if (auto* props = UI::PopupPropSelect::instance()) props->SetPropAsLastLevel();
}

void DismountManager::ClearDemo() {
  demoSkin.clear();
  demoMap.clear();
  demoVehicle.clear();
  demoKit.clear();
}

WF_REGISTER_COMPONENT(DismountManager);

}  // namespace Wreckfall::Game
