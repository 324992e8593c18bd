// The fire bow: a bow that shoots fire arrows.
#pragma once
#include "props/guns/bow.h"

namespace Wreckfall::Environment::Obstacles {

class FireBow : public Bow {
 public:
  WF_COMPONENT_NAME(FireBow)

 protected:
  PoolManager::PrefabName ArrowKind() const override { return PoolManager::PrefabName::FireBowBullet; }
};

}  // namespace Wreckfall::Environment::Obstacles
