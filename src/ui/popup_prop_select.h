// Prop placement, reduced to what a run needs until the placement screen exists: placing a prop from its
// template at a point (at most ten), and remembering the placed set so a demo restart can rebuild it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "framework/utilities/u_behavior.h"

namespace engine {
class GameObject;
}

namespace Wreckfall::UI {

class PopupPropSelect : public Vorlo::UBehavior<PopupPropSelect> {
 public:
  WF_COMPONENT_NAME(PopupPropSelect)
  static constexpr int maxPropInMap = 10;

  struct propInfor {
    std::string propID;
    engine::Vec2 pos;
  };
  std::vector<propInfor> propInMap;

  // Whether "Environment/Props/" + id names a prop template.
  static bool IsPlaceableProp(const std::string& propID);
  // Places the prop under the placed-prop registry and records it; nullptr when the id names no prop,
  // ten props stand already, or there is no registry.
  engine::GameObject* PlaceProp(const std::string& propID, engine::Vec2 pos);
  void SetPropAsLastLevel();
  void ResetLastPropSet() { propInMap.clear(); }
};

// The kit choice of the kit popup ("none" or blank: no kit).
class PopupKitSelect : public Vorlo::UBehavior<PopupKitSelect> {
 public:
  WF_COMPONENT_NAME(PopupKitSelect)
  std::string selectedKit;
};

}  // namespace Wreckfall::UI
