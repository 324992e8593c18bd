// The results screen: counts the finished run's scores up from zero over one second of real time, keeps
// and shows the map's best score, and offers a replay ("bt_again") and the way home ("bt_map"). A replay
// after a demonstration map costs a rewarded video; without one the no-video notice shows and the
// results stay up. "bt_replay" watches the finished run again (ui/replay_view.h).
//
// Labels: "txt_damage_score", "txt_flip_score", "txt_bone_breaking", "txt_vehicle_breaking",
// "txt_current_score", "txt_best_score".
#pragma once
#include <string>

#include "engine/core/templates.h"
#include "ui/base_ui.h"

namespace engine {
class Text;
}
namespace Wreckfall::Character::StatisticsModule {
class CharacterStatistics;
}

namespace Wreckfall::UI {

class UIComplete : public BaseUI<UIComplete> {
 public:
  WF_COMPONENT_NAME(UIComplete)
  static constexpr float kCountUpSeconds = 1.0f;

  engine::Weak<engine::Text> txt_damage_score;
  engine::Weak<engine::Text> txt_flip_score;
  engine::Weak<engine::Text> txt_bone_breaking;
  engine::Weak<engine::Text> txt_vehicle_breaking;
  engine::Weak<engine::Text> txt_current_score;
  engine::Weak<engine::Text> txt_best_score;

  // The values the labels count up to for the last finished run, and how many runs were shown.
  struct Shown {
    std::string mapID;
    int bestScore = 0, totalScore = 0, boneBreakingScore = 0, boneBroken = 0, vehicleBreakingScore = 0,
        vehiclePartBroken = 0, flipScore = 0, spinCount = 0, damageScore = 0;
  };
  Shown shown;
  int updates = 0;

  // Records the high score of the current map and starts the count-ups (no statistics: all zeros).
  void UpdateInfo(const Character::StatisticsModule::CharacterStatistics* characterStatistics);
  // "bt_again" and "bt_map".
  void Replay();
  void BackToMap();
  // "bt_replay": the run just finished, played again.
  void WatchReplay();
  // "bt_clip": the run just finished filmed into a GIF in the pictures folder; "txt_clip" tells where (or
  // why not). False when there is nothing to film or nowhere to put it.
  bool SaveClip();
  engine::Weak<engine::Text> txt_clip;

  void GetUIComponents() override;
  void SetUIEvents() override;

 private:
  void ReplayRun();
};

}  // namespace Wreckfall::UI
