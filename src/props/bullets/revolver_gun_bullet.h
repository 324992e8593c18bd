// The revolver's heavy bullet: three times the damage, two and a half times the push.
#pragma once
#include "props/bullets/bullet_base.h"

namespace Wreckfall::Environment::Obstacles {

class RevolverGunBullet : public BulletBase {
 public:
  WF_COMPONENT_NAME(RevolverGunBullet)

 protected:
  void InitInformation() override;
  void CreateHitEffect() override;
};

}  // namespace Wreckfall::Environment::Obstacles
