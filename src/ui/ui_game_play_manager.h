// The playing scene's heads-up display, reduced to what a run needs until the full screen exists: which
// view is up (start or playing), the score, best-score and countdown texts, and the eject button's state.
#pragma once
#include <string>

#include "engine/core/templates.h"
#include "framework/utilities/u_behavior.h"

namespace Wreckfall::UI {

class UIGamePlayManager : public Vorlo::UBehavior<UIGamePlayManager> {
 public:
  WF_COMPONENT_NAME(UIGamePlayManager)

  bool startViewShown = true;
  bool playingViewShown = false;
  bool ejectButtonShown = false;
  bool useKitButtonShown = false;
  std::string scoreText = "Score : 0";
  std::string bestScoreText;
  std::string countdownText;
  float forceNormalized = 0;

  void ShowStartUI();
  void ShowPlayingUI();
  void SetEjectBt();
  void UpdateCountdownText(const std::string& text);
  void UpdateBestScore(int score);
  void Update() override;
};

}  // namespace Wreckfall::UI
