// The playing scene's heads-up display. Before the push (phase READY) it shows the start view: the push
// button with its oscillating force meter, pose switching, clearing of placed props and the way home.
// During the run (PLAYING) it shows the playing view: the live score, the frozen meter, the countdown and
// the eject, use-kit and stop buttons. Holding the push button swings the meter 0 → 1 → 0 (0.4 s each
// way); releasing it pushes with the force the meter shows.
//
// Widgets: "Start", "Playing", "txt_best_score", "txt_score", "forceSliderInStart", "forceSliderInGame",
// "CountdownText", "bt_eject", "bt_usekit", "bt_reset" (inside "Playing"), "bt_next_pose", "bt_prev_pose",
// "bt_home", "bt_start" (inside "Start"; a pointer-down/up trigger), "bt_clear_props".
#pragma once
#include <string>

#include "engine/core/templates.h"
#include "ui/base_ui.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Wreckfall::UI {

class UIGamePlayManager : public BaseUI<UIGamePlayManager> {
 public:
  WF_COMPONENT_NAME(UIGamePlayManager)
  // The stop button does nothing this soon after the push (scaled seconds).
  static constexpr float kStopLockSeconds = 0.5f;

  engine::Weak<engine::GameObject> goContainStart;
  engine::Weak<engine::GameObject> goContainPlaying;
  engine::Weak<engine::Text> txt_BestScore;
  engine::Weak<engine::Text> txt_CurrentScore;
  engine::Weak<engine::Image> forceSliderInStart;
  engine::Weak<engine::Text> countdownText;
  engine::Weak<engine::GameObject> bt_eject;
  engine::Weak<engine::GameObject> bt_useKit;
  engine::Weak<engine::Button> bt_reset;
  engine::Weak<engine::Image> forceSliderInGame;
  float forceNormalized = 0;

  void RefreshUI() override;
  void ShowStartUI();
  void ShowPlayingUI();
  void SetEjectBt();
  void UpdateCountdownText(const std::string& text);
  void UpdateBestScore(int score);

  // The push button's press and release.
  void StartMeter();
  void ReleaseMeter();
  // A release with the meter standing at that force (scripted sessions).
  void PushWith(float force);
  // The start view's buttons.
  void SwitchPose(bool next);
  void ClearProps();
  void GoHome();
  // The playing view's buttons.
  void Eject();
  void UseKit();
  void Stop();

  void GetUIComponents() override;
  void SetUIEvents() override;
  void Update() override;
};

}  // namespace Wreckfall::UI
