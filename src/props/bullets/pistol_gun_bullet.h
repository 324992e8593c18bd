// The pistol's bullet.
#pragma once
#include "props/bullets/bullet_base.h"

namespace Wreckfall::Environment::Obstacles {

// Behaves as BulletBase does; the overrides change what it deals and which burst it leaves on
// scenery.
class PistolGunBullet : public BulletBase {
 public:
  WF_COMPONENT_NAME(PistolGunBullet)

 protected:
  void InitInformation() override;
  void CreateHitEffect() override;
};

}  // namespace Wreckfall::Environment::Obstacles
