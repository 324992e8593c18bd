/*
 * Times the ninja's throw and hands out its darts. Awake collects them and sets the first
 * countdown; Update runs it down, checks the line to the body and starts ThrowAll. readyForThrow
 * drops before the routine starts, so later frames cannot start a second one.
 */
#include "props/guided/ninja_dart.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "props/guided/guided_target.h"
#include "props/guided/ninja_dart_bullet.h"

namespace Wreckfall::Environment::Obstacles {

void NinjaDart::Awake() {
  // The default 0.8 s becomes 0.8 to 0.88 s, so ninjas that wake together need not throw together.
  timeToNextShoot = attackCountDown * engine::Random::Range(1.0f, 1.1f);
  engine::GameObject* g = gameObject();
  holder = g->FindChild("Holder");
  if (engine::GameObject* bullets = g->FindChild("bulletHolder"))
    for (NinjaDartBullet* d : bullets->GetComponentsInChildren<NinjaDartBullet>(true)) ninjaDartBullets.push_back(d);
}

void NinjaDart::Update() {
  if (!isActive() || !readyForThrow) return;
  ++frame;
  if (frame % 3 != 0) return;
  engine::Vec2 target;
  // Out of range, the countdown pauses where it is and does not start over.
  if (!Guided::AimPoint(target) || (target - transform().position().xy()).Length() > AttackDistance) return;
  // Only every third frame gets here, so one frame's time counts three times. At 0.02 s a frame,
  // each check takes off 0.06, and 0.8 s runs out on the 14th check.
  timeToNextShoot -= 3 * engine::Time::deltaTime();
  if (timeToNextShoot > 0) return;
  if (Covered(target)) {
    timeToNextShoot = attackCountDown;
    return;
  }
  readyForThrow = false;
  StartRoutine(ThrowAll());
}

bool NinjaDart::Covered(engine::Vec2 target) const {
  const engine::Vec2 from = transform().position().xy();
  const engine::Vec2 r = target - from;
  engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, r.Normalized(), AttackDistance, hitLayer);
  // With the target 8 away, a hit at 5 covers it, but one at 12 lies behind it and does not count.
  return hit && hit.distance < r.Length();
}

engine::Routine NinjaDart::ThrowAll() {
  if (engine::GameObject* h = holder.get()) h->SetActive(false);
  for (auto& dart : ninjaDartBullets) {
    engine::Vec2 target;
    // The aim is taken afresh for each dart. If there is no body at its turn, that dart is passed
    // over without a wait.
    if (!Guided::AimPoint(target)) continue;
    if (NinjaDartBullet* d = dart.get()) d->Throw(target);
    co_await engine::WaitForSeconds{kThrowInterval};
  }
}

void NinjaDart::Serialize(engine::Archive& a) {
  a.Field("AttackDistance", AttackDistance);
  a.Field("attackCountDown", attackCountDown);
  a.Field("hitLayer", hitLayer);
}

WF_REGISTER_COMPONENT(NinjaDart);

}  // namespace Wreckfall::Environment::Obstacles
