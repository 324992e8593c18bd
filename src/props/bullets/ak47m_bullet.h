// The assault rifle's bullet.
#pragma once
#include "props/bullets/bullet_base.h"

namespace Wreckfall::Environment::Obstacles {

// Supplies only numbers and a burst; contact, damage and the return to the pool stay with
// BulletBase.
class Ak47MBullet : public BulletBase {
 public:
  WF_COMPONENT_NAME(Ak47MBullet)

 protected:
  void InitInformation() override;
  void CreateHitEffect() override;
};

}  // namespace Wreckfall::Environment::Obstacles
