// Free gold for a rewarded video, at most once every few hours (wall-clock time, kept across launches):
// the popup offers the video while the gift is ready and shows the time left while it is not. The video
// comes through the game's ad layer; with none loaded the video-not-available notice shows. A video closed
// before its end pays nothing, and a reward the network reports twice pays once.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/templates.h"
#include "ui/base_ui.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Wreckfall::UI {

class PopupOnlineReward : public BaseUI<PopupOnlineReward> {
 public:
  WF_COMPONENT_NAME(PopupOnlineReward)
  static constexpr int kGold = 300;
  static constexpr int64_t kCooldownMillis = 4LL * 60 * 60 * 1000;
  static constexpr const char* kLastRewardKey = "OnlineRewardLastMillis";

  // Milliseconds until the next gift (0 when it is ready).
  static int64_t MillisUntilReady();
  // Pays the gift if it is ready and starts the wait; false when it was not ready.
  static bool Grant();
  // "3 h 05 min", "12 min", "less than a minute".
  static std::string Remaining(int64_t millis);

  // Shows the popup (nothing without it).
  static void Open();
  // The watch button: true when a video was shown.
  bool Watch();

  void GetUIComponents() override;
  void SetUIEvents() override;
  void OnEnable() override;
  void Update() override;

 private:
  void ShowState();
  engine::Weak<engine::Text> txtReward_, txtWait_;
  engine::Weak<engine::GameObject> btWatch_;
};

}  // namespace Wreckfall::UI
