/*
 * Fills in the two steps its base class leaves to each launcher: finding the jet by its child name
 * and passing the launch on to it.
 */
#include "props/guided/jet_plane_base.h"

#include "engine/core/game_object.h"
#include "props/guided/jet_plane_bullet.h"

namespace Wreckfall::Environment::Obstacles {

void JetPlaneBase::FindProjectile() {
  if (engine::GameObject* j = gameObject()->FindChild("jetPlaneBullet")) jetPlaneBullet = j->GetComponent<JetPlaneBullet>();
}

void JetPlaneBase::LaunchProjectile() {
  // With no jet found, a launch does nothing.
  if (JetPlaneBullet* j = jetPlaneBullet.get()) j->Launch();
}

WF_REGISTER_COMPONENT(JetPlaneBase);

}  // namespace Wreckfall::Environment::Obstacles
