// Shows an app-open ad 3 s (real time) after start and whenever the app regains focus, through the ad
// layer. A focus return right after the player left through the game's own doing (an ad click, the rating
// page) shows none, and only that one is passed over. Survives scene changes; later copies destroy
// themselves. Failures of the requests are swallowed.
#pragma once
#include "engine/core/templates.h"
#include "framework/utilities/u_behavior.h"

namespace Vorlo {

class OpenAppAdTrigger : public UBehavior<OpenAppAdTrigger> {
 public:
  WF_COMPONENT_NAME(OpenAppAdTrigger)
  static constexpr float kStartDelay = 3;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus);

 private:
  static void RequestOpenApp();
  int focusSubscription_ = 0;
};

}  // namespace Vorlo
