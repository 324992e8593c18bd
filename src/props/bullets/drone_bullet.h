// The gun drone's bullet.
#pragma once
#include "props/bullets/bullet_base.h"

namespace Wreckfall::Environment::Obstacles {

// Leaves OnBulletHit alone, so a limb hit goes as in BulletBase, with a hole and blood.
class DroneBullet : public BulletBase {
 public:
  WF_COMPONENT_NAME(DroneBullet)

 protected:
  void InitInformation() override;
  void CreateHitEffect() override;
};

}  // namespace Wreckfall::Environment::Obstacles
