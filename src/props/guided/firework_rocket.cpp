/*
 * Launches a rocket on the body's touch, thrusts it briefly and bursts it after a delay. Trigger
 * and collision callbacks both lead to Touched, which launches on the first body contact and later
 * treats contact with anything else as a crash. FixedUpdate drives the thrust, and both its end
 * and a crash go through StartExplosion.
 */
#include "props/guided/firework_rocket.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "props/guided/guided_target.h"
#include "run/game_config.h"

namespace Wreckfall::Environment::Obstacles {

namespace {
bool IsBody(const engine::GameObject* g) {
  return g && (g->CompareTag(TagManager::BodyPart) || g->CompareTag(TagManager::PushablePart));
}
}  // namespace

void FireworkRocket::Awake() {
  engine::GameObject* g = gameObject();
  rb2 = g->GetComponent<engine::Rigidbody2D>();
  if (engine::GameObject* h = g->FindChild("Holder")) {
    holder = h;
    cl2 = h->GetComponent<engine::Collider2D>();
  }
  Trail = g->FindChild("Trail");
  if (engine::GameObject* t = Trail.get()) t->SetActive(false);
  if (engine::GameObject* e = g->FindChild("Effect")) {
    effect = e;
    // Once outside the rocket's hierarchy, the effect can still play after Explode destroys the
    // rocket.
    e->transform().SetParent(transform().parent(), true);
    e->SetActive(false);
  }
  lifeTime = engine::Random::Range(kMinThrust, kMaxThrust);
}

void FireworkRocket::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other) Touched(other->gameObject());
}

void FireworkRocket::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider) Touched(collision.collider->gameObject());
}

void FireworkRocket::Touched(engine::GameObject* other) {
  // Before launch, contact with the ground or other props is ignored. The touch that launches
  // never counts as a crash.
  if (!isLaunched) {
    if (!IsBody(other)) return;
    isLaunched = true;
    launchedTime = engine::Time::time();
    waitingForRun = !isActive();
    if (engine::GameObject* t = Trail.get()) t->SetActive(true);
    return;
  }
  // Bumps while it still waits on the ground for the run are not a crash.
  if (!IsBody(other) && !waitingForRun) StartExplosion();
}

void FireworkRocket::FixedUpdate() {
  if (!isActive() || !isLaunched || wailForExplode) return;
  const float now = engine::Time::time();
  // Without this restart, a rocket touched at 3 s in a run that starts at 8 s would seem to have
  // burned for 5 s and would go straight to its explosion.
  if (waitingForRun) {
    waitingForRun = false;
    launchedTime = now;
  }
  engine::Rigidbody2D* rb = rb2.get();
  if (now - launchedTime < lifeTime) {
    // The velocity is overwritten on each step, so gravity cannot slow the thrust, and the flight
    // follows the rocket's current up direction.
    if (rb) rb->SetVelocity(transform().up() * speed);
  } else {
    StartExplosion();
  }
}

void FireworkRocket::StartExplosion() {
  // Whichever comes first, burnout or crash, starts the delay; a later one neither restarts nor
  // shortens it.
  if (wailForExplode) return;
  wailForExplode = true;
  StartRoutine(Explode());
}

engine::Routine FireworkRocket::Explode() {
  co_await engine::WaitForSeconds{explodeDelay};
  Guided::PlayBlastFeedback(nullptr);
  Guided::ShowEffectAt(effect.get(), transform().position().xy());
  engine::Destroy(gameObject());
}

void FireworkRocket::Serialize(engine::Archive& a) {
  a.Field("speed", speed);
  a.Field("explodeDelay", explodeDelay);
}

WF_REGISTER_COMPONENT(FireworkRocket);

}  // namespace Wreckfall::Environment::Obstacles
