// The jet ramp: turns toward the ragdoll in range and launches its jet 1-1.5 s later, whatever stands in
// the way.
#pragma once
#include "props/guided/guided_launcher.h"

namespace Wreckfall::Environment::Obstacles {

class JetPlaneBullet;

class JetPlaneBase : public GuidedLauncher {
 public:
  WF_COMPONENT_NAME(JetPlaneBase)
  engine::Weak<JetPlaneBullet> jetPlaneBullet;  // on "jetPlaneBullet"

 protected:
  void FindProjectile() override;
  void LaunchProjectile() override;
};

}  // namespace Wreckfall::Environment::Obstacles
