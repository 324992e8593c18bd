// Placed in a scene: on its first frame it decides whether the rate-us dialog should open at the next load
// of sceneNameToShowAt, by session number (first session, then every n sessions), a strict cool-down
// since the last show, caps on shows and store visits, and loads of chosen scenes in this app run.
//
// Template fields as below; the requirements are two parallel lists,
// "sceneLaunchRequirementSceneNames" and "sceneLaunchRequirementLaunches".
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Vorlo {

struct SceneLaunchRequirement {
  std::string sceneName;
  int launchesRequired = 0;
};

class RateUsScheduler : public engine::Component {
 public:
  WF_COMPONENT_NAME(RateUsScheduler)

  int firstSessionShow = 2;
  int repeatEveryNSessions = 2;
  int dialogShowCoolDown = 43200;  // seconds
  int maxShownTime = 2147483647;
  int maxRedirectTime = 1;
  std::vector<SceneLaunchRequirement> sceneLaunchRequirements;
  std::string sceneNameToShowAt;

  void Start() override;
  // The decision of the first frame; true when the dialog was requested.
  bool TrySchedule();
  void Serialize(engine::Archive& a) override;
};

}  // namespace Vorlo
