// The ceiling turret's bullet.
#pragma once
#include "props/bullets/bullet_base.h"

namespace Wreckfall::Environment::Obstacles {

// The two overrides fill hooks that are empty in BulletBase, so neither has to call the base
// version.
class CeilingTurretBullet : public BulletBase {
 public:
  WF_COMPONENT_NAME(CeilingTurretBullet)

 protected:
  void InitInformation() override;
  void CreateHitEffect() override;
};

}  // namespace Wreckfall::Environment::Obstacles
