/*
 * Gives a shard one of two ends. Enabling it starts a self-destruct timer; touching a limb before
 * that pushes and scores the limb, freezes the shard, attaches it and stops the timer. stuck_
 * marks the second end and blocks any later trigger or timer.
 */
#include "props/explosives/shards_glass.h"

#include "character/body_part.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "run/game_config.h"

namespace Wreckfall::Environment::Obstacles {

void ShardsGlass::Awake() { col = gameObject()->GetComponent<engine::Collider2D>(); }

// The timer starts on enable rather than in Awake, so the shard's life is counted from the moment
// it appears.
void ShardsGlass::OnEnable() {
  if (!stuck_) selfDestruct_ = StartRoutine(SelfDestruct());
}

engine::Routine ShardsGlass::SelfDestruct() {
  co_await engine::WaitForSeconds{engine::Random::Range(kMinLife, kMaxLife)};
  engine::Destroy(gameObject());
}

void ShardsGlass::OnTriggerEnter2D(engine::Collider2D* other) {
  if (stuck_ || !other) return;
  engine::GameObject* g = other->gameObject();
  if (!g->CompareTag(TagManager::BodyPart) && !g->CompareTag(TagManager::PushablePart)) return;
  auto* part = g->GetComponent<Character::BodyModule::BodyPart>();
  // A pushable part without a BodyPart passes the tag test but stops here, and the shard flies on.
  if (!part) return;
  stuck_ = true;
  engine::Vec2 dir = (part->transform().position().xy() - transform().position().xy()).Normalized();
  // The impulse varies between 14 and 26, that is 20 times 0.7 to 1.3.
  part->AddForce(dir * (forceToCharacter * engine::Random::Range(0.7f, 1.3f)), engine::ForceMode2D::Impulse);
  part->AddDameFromProps(dameScore);
  // Every collider goes, not just the trigger, so the embedded shard can't push against the limb
  // that carries it.
  for (engine::Collider2D* c : gameObject()->GetComponents<engine::Collider2D>()) c->SetEnabled(false);
  if (auto* rb = gameObject()->GetComponent<engine::Rigidbody2D>()) {
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
    // Kinematic, so gravity and forces no longer pull the shard off its new parent.
    rb->SetIsKinematic(true);
  }
  transform().SetParent(&part->transform(), true);
  transform().SetLocalScale(transform().localScale() * engine::Random::Range(0.4f, 0.7f));
  // Without this the pending timer would still destroy the shard in the limb.
  selfDestruct_.Stop();
}

WF_REGISTER_COMPONENT(ShardsGlass);

}  // namespace Wreckfall::Environment::Obstacles
