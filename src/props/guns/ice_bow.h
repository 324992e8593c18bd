// The ice bow: a bow that shoots ice arrows.
#pragma once
#include "props/guns/bow.h"

namespace Wreckfall::Environment::Obstacles {

class IceBow : public Bow {
 public:
  WF_COMPONENT_NAME(IceBow)

 protected:
  PoolManager::PrefabName ArrowKind() const override { return PoolManager::PrefabName::IceBowBullet; }
};

}  // namespace Wreckfall::Environment::Obstacles
