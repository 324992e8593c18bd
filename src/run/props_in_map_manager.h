// The scene object whose children are the props the player placed.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::Game {

class PropsInMapManager : public engine::Component {
 public:
  WF_COMPONENT_NAME(PropsInMapManager)
  static PropsInMapManager* instance();
  // Destroys every placed prop present now.
  void ClearPropInMap();
  void Awake() override;
};

}  // namespace Wreckfall::Game
