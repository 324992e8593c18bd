/*
 * Fires pooled copies of a missile that itself stays on the launcher as a picture. Start sets up
 * the pool, the first limb in the trigger sets shooting, and Update then spends the missile count
 * through Fire, one cooldown apart.
 */
#include "props/guided/launch_base.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody2d.h"
#include "framework/pools/object_pooler.h"
#include "props/guided/guided_target.h"
#include "props/guided/missile.h"
#include "run/dismount_lab.h"

namespace Wreckfall::Environment::Obstacles {

void LaunchBase::Start() {
  engine::GameObject* m = gameObject()->FindChild("missile");
  if (!m) return;
  missile = m;
  poolingKey = Vorlo::ObjectPooler::PoolUnderCustomTransform(Vorlo::PoolTemplate(m), Game::DismountLab::GetDismountLab(),
                                                             kPoolSize);
  // The one on the launcher is only a picture.
  if (auto* behaviour = m->GetComponent<Missile>()) behaviour->SetEnabled(false);
  if (auto* box = m->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
}

void LaunchBase::OnTriggerEnter2D(engine::Collider2D* other) {
  if (shooting || !Guided::PartOf(other)) return;
  shooting = true;
  // Once started, the launcher has no more use for its trigger.
  if (auto* box = gameObject()->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
}

void LaunchBase::Update() {
  if (!shooting || missiles <= 0) return;
  const float now = engine::Time::time();
  // The very low starting lastShot lets the first missile go at once. After a shot at time 20 with
  // a coolDown of 3, the next leaves in the first frame past 23.
  if (now - lastShot <= coolDown) return;
  // Counted before Fire, which uses the number left to decide whether the picture grows back: with
  // three missiles it sees 2, 1 and 0, so the picture stays hidden after the last.
  --missiles;
  Fire();
  lastShot = now;
}

void LaunchBase::Fire() {
  engine::GameObject* shown = missile.get();
  engine::GameObject* copy = Vorlo::ObjectPooler::GetNextGameObject(poolingKey);
  if (!copy || !shown) return;
  copy->SetActive(true);
  copy->transform().SetPositionAndRotation(shown->transform().position(), shown->transform().rotation());
  copy->transform().SetLocalScale({1, 1, 1});
  if (auto* rb = copy->GetComponent<engine::Rigidbody2D>()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  // A missile starts out stopped and ignores both movement and contacts until this is cleared.
  if (auto* m = copy->GetComponent<Missile>()) m->stopped = false;
  // The picture vanishes as its copy leaves, then waits 0.07 s and grows back over another 0.07 s.
  shown->transform().SetLocalScale({0, 0, 0});
  if (missiles > 0)
    engine::Tweens::Scale(shown->transform(), 1.0f, kRegrowTime).SetDelay(kRegrowDelay).SetLink(shown);
}

void LaunchBase::Serialize(engine::Archive& a) {
  a.Field("coolDown", coolDown);
  a.Field("missiles", missiles);
}

WF_REGISTER_COMPONENT(LaunchBase);

}  // namespace Wreckfall::Environment::Obstacles
