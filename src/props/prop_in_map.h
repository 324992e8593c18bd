// The kind of a placed prop (a VexoHelper::propType value). Data on templates only.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall {

class PropInMap : public engine::Component {
 public:
  WF_COMPONENT_NAME(PropInMap)
  int propT = 0;

  void Serialize(engine::Archive& archive) override;
};

}  // namespace Wreckfall
