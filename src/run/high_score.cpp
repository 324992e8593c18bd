/*
 * Keeps one integer setting per map for its best score. Reading and updating both build the map's
 * key and declare it with 0 if the store does not know it yet, so a map never played reads as 0.
 */
#include "run/high_score.h"

#include <algorithm>

#include "framework/settings/game_setting_manager.h"

namespace Wreckfall::Character::StatisticsModule {
namespace {
std::string KeyOf(std::string_view mapID) { return std::string(HighScore::prefix) + std::string(mapID); }

void Declare(const std::string& key) {
  if (!Vorlo::GameSettingManager::DoesSettingKeyExist(key)) Vorlo::GameSettingManager::DeclareSettingKey(key, 0);
}
}  // namespace

int HighScore::GetHighScore(std::string_view mapID) {
  std::string key = KeyOf(mapID);
  Declare(key);
  return Vorlo::GameSettingManager::GetSettingValueInInt(key, 0);
}

void HighScore::UpdateHighScore(std::string_view mapID, int highScore) {
  std::string key = KeyOf(mapID);
  Declare(key);
  // With 120 stored, a run of 90 writes 120 back and a run of 150 writes 150.
  Vorlo::GameSettingManager::SetSettingKeyInInt(key, std::max(highScore, GetHighScore(mapID)));
}

}  // namespace Wreckfall::Character::StatisticsModule
