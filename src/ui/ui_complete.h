// The results screen, reduced to what a run needs until the full screen exists: it records the best score
// of the map and keeps the finished run's figures for whoever shows them.
#pragma once
#include <string>

#include "engine/core/templates.h"
#include "framework/utilities/u_behavior.h"

namespace Wreckfall::Character::StatisticsModule {
class CharacterStatistics;
}

namespace Wreckfall::UI {

class UIComplete : public Vorlo::UBehavior<UIComplete> {
 public:
  WF_COMPONENT_NAME(UIComplete)

  struct Shown {
    std::string mapID;
    int bestScore = 0, totalScore = 0, boneBreakingScore = 0, boneBroken = 0, vehicleBreakingScore = 0,
        vehiclePartBroken = 0, flipScore = 0, spinCount = 0, damageScore = 0;
  };
  Shown shown;
  int updates = 0;  // how many finished runs it was given

  void UpdateInfo(const Character::StatisticsModule::CharacterStatistics* characterStatistics);
  // The replay button: hide this screen, show the HUD, drop the demo items and rebuild the run.
  void Replay();
  // Hidden until a run completes (it registers itself first, so the run can find it).
  void Start() override;
};

}  // namespace Wreckfall::UI
