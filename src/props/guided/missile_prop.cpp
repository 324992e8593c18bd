/*
 * Supplies the homing launcher's own steps: finding the missile, testing the line of fire for a
 * wall, and launching.
 */
#include "props/guided/missile_prop.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "props/guided/guided_target.h"
#include "props/guided/missile_bullet.h"
#include "run/game_config.h"

namespace Wreckfall::Environment::Obstacles {

void MissileProp::FindProjectile() {
  if (engine::GameObject* m = gameObject()->FindChild("MissileBullet")) missileBullet = m->GetComponent<MissileBullet>();
}

// Without a body to aim at there is no launch. Only the first hit on the ray is judged: a wall
// there holds the missile back, while any other object, or no hit at all, lets it go.
bool MissileProp::ClearToLaunch() {
  engine::Vec2 target;
  if (!Guided::AimPoint(target)) return false;
  const engine::Vec2 from = transform().position().xy();
  auto hits = engine::Physics2D::RaycastAll(from, (target - from).Normalized(), attackRadius, hitLayer);
  return hits.empty() || !hits.front().collider->gameObject()->CompareTag(TagManager::Wall);
}

void MissileProp::LaunchProjectile() {
  if (MissileBullet* m = missileBullet.get()) m->Launch();
}

void MissileProp::Serialize(engine::Archive& a) {
  // This override replaces the base class's version, so it has to call it to keep what that one
  // serializes.
  GuidedLauncher::Serialize(a);
  a.Field("hitLayer", hitLayer);
}

WF_REGISTER_COMPONENT(MissileProp);

}  // namespace Wreckfall::Environment::Obstacles
