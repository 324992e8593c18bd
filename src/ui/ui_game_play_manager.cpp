#include "ui/ui_game_play_manager.h"

#include "character/kits/kit.h"
#include "character/kits/kit_manager.h"
#include "engine/core/game_object.h"
#include "run/character_statistics.h"
#include "run/dismount_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"

namespace Wreckfall::UI {

void UIGamePlayManager::ShowStartUI() {
  playingViewShown = false;
  startViewShown = true;
  scoreText = "Score : 0";
  forceNormalized = 0;
}

void UIGamePlayManager::ShowPlayingUI() {
  startViewShown = false;
  playingViewShown = true;
  Character::Kit* kit = Character::KitManager::currentKit();
  useKitButtonShown = kit && kit->IsKitUsable();
  SetEjectBt();
}

void UIGamePlayManager::SetEjectBt() {
  Character::Vehicle* v = Character::VehicleManager::currentVechicle();
  ejectButtonShown = v && v->IsVehicleEjectable();
}

void UIGamePlayManager::UpdateCountdownText(const std::string& text) { countdownText = text; }

void UIGamePlayManager::UpdateBestScore(int score) { bestScoreText = "Best   : " + std::to_string(score); }

void UIGamePlayManager::Update() {
  auto* m = Game::DismountManager::instance();
  if (m && m->dismountPhase == Game::DismountManager::DismountPhase::PLAYING && m->characterStatistics())
    scoreText = "Score : " + std::to_string(m->characterStatistics()->totalScore());
}

WF_REGISTER_COMPONENT(UIGamePlayManager);

}  // namespace Wreckfall::UI
