// Best total score per map, kept in the settings store as "WF_High_Score_" + map id (Setting category).
#pragma once
#include <string>
#include <string_view>

namespace Wreckfall::Character::StatisticsModule {

class HighScore {
 public:
  static constexpr std::string_view prefix = "WF_High_Score_";
  static int GetHighScore(std::string_view mapID);
  // Stores max(highScore, stored); the best never decreases.
  static void UpdateHighScore(std::string_view mapID, int highScore);
};

}  // namespace Wreckfall::Character::StatisticsModule
