/*
 * Times and animates throws at the ragdoll. Update handles facing and the countdown, and Throw
 * chains two arm tweens: when the first ends the ball is released, and when the second ends the
 * ball in the cup is shown again. Both tweens carry this component as their target, which lets
 * OnDestroy cancel them together.
 */
#include "props/guided/catapult.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "props/guided/catapult_bullet.h"
#include "props/guided/guided_target.h"
#include "props/pool_manager.h"

namespace Wreckfall::Environment::Obstacles {

void Catapult::Awake() {
  engine::GameObject* g = gameObject();
  axis = g->FindChild("axis");
  GearAxis = g->FindChild("GearAxis");
  FakeBullet = g->FindChild("FakeBullet");
}

void Catapult::Update() {
  if (!isActive()) return;
  engine::Vec2 target;
  // Leaving here also freezes the countdown: a target that goes out of range with 0.4 s left finds
  // 0.4 s left on its return.
  if (!Guided::AimPoint(target) || (target - transform().position().xy()).Length() > attackRadius) return;
  const bool left = target.x < transform().position().x;
  if (engine::GameObject* a = axis.get()) {
    // The scale is written only when the target changes sides. A target exactly overhead counts as
    // right.
    if (left && lookAtRight) {
      a->transform().SetLocalScale({-1, 1, 1});
      lookAtRight = false;
    } else if (!left && !lookAtRight) {
      a->transform().SetLocalScale({1, 1, 1});
      lookAtRight = true;
    }
  }
  remainTimeToAttack -= engine::Time::deltaTime();
  if (remainTimeToAttack > 0) return;
  // With the defaults the first throw comes after 0.5 s in range and later ones every 1.6 s. A
  // full swing takes 0.2 + 0.4 + 0.3 = 0.9 s, so keep the interval above that or a new swing
  // starts before the arm is back.
  remainTimeToAttack = attackCountDown;
  Throw();
}

void Catapult::Throw() {
  engine::GameObject* arm = GearAxis.get();
  if (!arm) return;
  engine::Weak<Catapult> self(this);
  engine::Tweens::LocalRotate(arm->transform(), kArmUpAngle, kArmUpTime)
      .SetEase(engine::Ease::InOutCubic)
      .SetTarget(this)
      .OnComplete([self] {
        if (!self) return;
        // The ball in the cup vanishes just as the pooled one appears at its position.
        if (engine::GameObject* fake = self->FakeBullet.get()) fake->SetActive(false);
        self->SpawnBall();
        engine::GameObject* a = self->GearAxis.get();
        if (!a) return;
        engine::Tweens::LocalRotate(a->transform(), 0, kArmBackTime)
            .SetEase(engine::Ease::InSine)
            .SetDelay(kArmBackDelay)
            .SetTarget(self.get())
            .OnComplete([self] {
              if (!self) return;
              if (engine::GameObject* fake = self->FakeBullet.get()) fake->SetActive(true);
            });
      });
}

void Catapult::SpawnBall() {
  if (!Guided::CurrentBody()) return;
  PoolManager* pools = PoolManager::instance();
  engine::GameObject* fake = FakeBullet.get();
  if (!pools || !fake) return;
  engine::GameObject* ball = PoolManager::Spawn(pools->GetPrefabs(PoolManager::PrefabName::CatapultBullet));
  if (!ball) return;
  // The order matters: FlyToTarget measures from the ball's position, and the ball's OnEnable
  // zeroes its velocity, which would wipe out an impulse given before activation.
  ball->transform().SetPosition(fake->transform().position());
  ball->SetActive(true);
  if (auto* b = ball->GetComponent<CatapultBullet>()) b->FlyToTarget();
}

void Catapult::OnDestroy() { engine::Tweens::Kill(this); }

void Catapult::Serialize(engine::Archive& a) {
  a.Field("attackRadius", attackRadius);
  a.Field("attackCountDown", attackCountDown);
  a.Field("remainTimeToAttack", remainTimeToAttack);
}

WF_REGISTER_COMPONENT(Catapult);

}  // namespace Wreckfall::Environment::Obstacles
