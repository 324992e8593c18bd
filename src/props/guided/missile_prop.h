// The homing-missile launcher: turns toward the ragdoll in range and launches its missile 1-1.5 s later,
// unless a wall stands in the line of fire, in which case it tries again 1-1.5 s later.
#pragma once
#include "props/guided/guided_launcher.h"

namespace Wreckfall::Environment::Obstacles {

class MissileBullet;

class MissileProp : public GuidedLauncher {
 public:
  WF_COMPONENT_NAME(MissileProp)
  engine::Weak<MissileBullet> missileBullet;  // on "MissileBullet"
  int hitLayer = 1 << 0;  // what the wall test sees

  void Serialize(engine::Archive& archive) override;

 protected:
  void FindProjectile() override;
  bool ClearToLaunch() override;
  void LaunchProjectile() override;
};

}  // namespace Wreckfall::Environment::Obstacles
