// Placed in content: when its object is created it hides the orchestrator's banner, or shows it preferring
// the listed units. Template fields: "action" (0 show, 1 hide) and "unitID" (a list of unit ids).
#pragma once
#include <string>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Vorlo {

enum class BannerAdTriggerAction { SHOW = 0, HIDE = 1 };

class BannerAdTrigger : public engine::Component {
 public:
  WF_COMPONENT_NAME(BannerAdTrigger)

  BannerAdTriggerAction action = BannerAdTriggerAction::SHOW;
  std::vector<std::string> unitID;

  void Awake() override;
  void Serialize(engine::Archive& archive) override;
};

}  // namespace Vorlo
