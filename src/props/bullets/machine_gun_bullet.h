// The machine gun's bullet; its push is the machine gun's.
#pragma once
#include "props/bullets/bullet_base.h"

namespace Wreckfall::Environment::Obstacles {

class MachineGunBullet : public BulletBase {
 public:
  WF_COMPONENT_NAME(MachineGunBullet)

 protected:
  void InitInformation() override;
  void CreateHitEffect() override;
};

}  // namespace Wreckfall::Environment::Obstacles
