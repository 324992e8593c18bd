// The game's own star-rating popup in the playing scene. The results screen's replay button asks it to
// consider itself: once per app run, after more than ten minutes of game time, and only until the player
// has pressed its rate button once (remembered under "PlayerRated"). Stars light up to the one tapped; the
// chosen number does not change what the rate button does.
//
// Widgets: the star buttons are the children of "StarParent" (each shows its first child when lit),
// "CloseButton", "RateButton". Template field "googlePlayPackageName".
#pragma once
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "ui/base_ui.h"

namespace engine {
class Button;
}

namespace Wreckfall::UI {

class PopupRating : public BaseUI<PopupRating> {
 public:
  WF_COMPONENT_NAME(PopupRating)
  static constexpr float kPlaySecondsBeforeAsking = 600;
  static constexpr const char* kPlayerRatedKey = "PlayerRated";

  std::vector<engine::Weak<engine::Button>> starButtons;
  std::string googlePlayPackageName = "com.example.wreckfall";

  static bool isShowRatingInSession();
  static void TryShowRating();

  void MarkStars(int lastLit);
  void Rate();
  void Hide();
  // Stars lit, counted from the first.
  int litStars() const;

  void GetUIComponents() override;
  void SetUIEvents() override;
  void Serialize(engine::Archive& a) override;
};

}  // namespace Wreckfall::UI
