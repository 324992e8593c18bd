// The second open-app component: loads the open-app unit, shows it 3 s (scaled time) after start and on
// every focus change, gained or lost. The game places only OpenAppAdTrigger; this one works alone too, and
// the two together would each ask for an ad on the same focus change.
#pragma once
#include <string>

#include "engine/core/templates.h"
#include "framework/utilities/u_behavior.h"

class OpenAppDismounting : public Vorlo::UBehavior<OpenAppDismounting> {
 public:
  WF_COMPONENT_NAME(OpenAppDismounting)
  static constexpr float kStartDelay = 3;

  static const std::string& openAppID();
  static bool isShowingOpenApp();

  void Awake() override;
  void OnDestroy() override;
  void ShowOpenApp();

 private:
  int focusSubscription_ = 0;
  int hiddenSubscription_ = 0;
};
