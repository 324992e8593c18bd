/*
 * Update makes the decisions and FixedUpdate moves the body; they meet in targetPosition and
 * moveToAttackPosition. The first frame with the target within triggerDistance only wakes the
 * drone and starts its rotors. From then on a target beyond attackDistance turns on the chase, and
 * one inside it turns the chase off and runs the gun's countdown instead.
 */
#include "props/creatures/drone.h"

#include <algorithm>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "props/creatures/creature_target.h"
#include "props/creatures/drone_rig.h"

namespace Wreckfall::Environment::Obstacles {

void Drone::Awake() {
  engine::GameObject* g = gameObject();
  rb2 = g->GetComponent<engine::Rigidbody2D>();
  swing1 = g->FindChild("swing1");
  swing2 = g->FindChild("swing2");
  gunAxis = g->FindChild("gunAxis");
  muzzleEF = g->FindChild("muzzleEF");
  StartRoutine(StandUpright(transform()));
  remainTimeToShoot = attackCountDown;
  hoverOffset = RandomHoverOffset();
}

void Drone::Update() {
  if (!isActive()) return;
  std::optional<engine::Vec2> cog = TargetCentreOfGravity();
  if (!cog) return;
  const engine::Vec2 at = transform().position().xy();
  if (!isTrigger) {
    if ((*cog - at).Length() > triggerDistance) return;
    isTrigger = true;
    StartRotors(swing1.get(), swing2.get());
    return;
  }
  targetPosition = *cog;
  if ((targetPosition - at).Length() <= attackDistance) {
    if (engine::GameObject* gun = gunAxis.get())
      AimGun(gun->transform(), targetPosition, gunRotateSpeed * engine::Time::deltaTime());
    remainTimeToShoot -= engine::Time::deltaTime();
    if (remainTimeToShoot <= 0) {
      remainTimeToShoot = attackCountDown;
      FlashMuzzle(muzzleEF.get());
      ++flashes;
    }
    moveToAttackPosition = false;
  } else {
    moveToAttackPosition = true;
    inAttackPos = false;
  }
}

void Drone::FixedUpdate() {
  if (!moveToAttackPosition || inAttackPos) return;
  engine::Rigidbody2D* rb = rb2.get();
  if (!rb) return;
  const engine::Vec2 hover = targetPosition + hoverOffset;
  const engine::Vec2 to = hover - rb->position();
  if (to.Length() > distanceThreshold) {
    const engine::Vec2 dir = to.Normalized();
    rb->SetVelocity(dir * followSpeed);
    // The lean follows the sideways share of the heading: dir.x of 0.5 with tiltAngle 20 gives 10,
    // applied below with the sign turned.
    targetTilt = std::clamp(dir.x * tiltAngle, -tiltAngle, tiltAngle);
  } else {
    // Near the hover point each physics step keeps a tenth of the velocity at the default factor:
    // 2, 0.2, 0.02.
    rb->SetVelocity(rb->velocity() * slowDownFactor);
    targetTilt = 0;
  }
  const float now = rb->rotation();
  const float t = tiltSpeed * engine::Time::fixedDeltaTime();
  // DeltaAngle takes the short way round and Clamp01 stops a large step from overshooting; a step
  // of 0.02 seconds gives 15 * 0.02 = 0.3 of the remaining angle.
  rb->SetRotation(now + engine::Mathf::DeltaAngle(now, -targetTilt) * engine::Mathf::Clamp01(t));
}

void Drone::Serialize(engine::Archive& a) {
  a.Field("moveSpeed", moveSpeed);
  a.Field("triggerDistance", triggerDistance);
  a.Field("attackDistance", attackDistance);
  a.Field("keepDistance", keepDistance);
  a.Field("gunRotateSpeed", gunRotateSpeed);
  a.Field("attackCountDown", attackCountDown);
  a.Field("distanceThreshold", distanceThreshold);
  a.Field("followSpeed", followSpeed);
  a.Field("tiltSpeed", tiltSpeed);
  a.Field("tiltAngle", tiltAngle);
  a.Field("slowDownFactor", slowDownFactor);
}

WF_REGISTER_COMPONENT(Drone);

}  // namespace Wreckfall::Environment::Obstacles
