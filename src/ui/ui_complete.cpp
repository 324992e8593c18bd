#include "ui/ui_complete.h"

#include "engine/core/game_object.h"
#include "environment/map_manager.h"
#include "run/character_statistics.h"
#include "run/dismount_manager.h"
#include "run/high_score.h"
#include "ui/ui_game_play_manager.h"

namespace Wreckfall::UI {

void UIComplete::UpdateInfo(const Character::StatisticsModule::CharacterStatistics* s) {
  using Character::StatisticsModule::HighScore;
  ++updates;
  shown = Shown{};
  shown.mapID = Environment::MapManager::currentMapID();
  if (s) {
    HighScore::UpdateHighScore(shown.mapID, s->totalScore());
    shown.totalScore = s->totalScore();
    shown.boneBreakingScore = s->boneBreakingScore();
    shown.boneBroken = s->boneBroken();
    shown.vehicleBreakingScore = s->vehicleBreakingScore();
    shown.vehiclePartBroken = s->vehiclePartBroken();
    shown.flipScore = s->flipScore();
    shown.spinCount = s->GetSpinCount();
    shown.damageScore = static_cast<int>(s->dameFromProps());
  }
  shown.bestScore = HighScore::GetHighScore(shown.mapID);
}

void UIComplete::Start() {
  if (updates == 0) gameObject()->SetActive(false);
}

void UIComplete::Replay() {
  gameObject()->SetActive(false);
  if (auto* hud = UIGamePlayManager::instance()) hud->gameObject()->SetActive(true);
  if (auto* m = Game::DismountManager::instance()) {
    m->ClearDemo();
    m->ResetDismount();
  }
}

WF_REGISTER_COMPONENT(UIComplete);

}  // namespace Wreckfall::UI
