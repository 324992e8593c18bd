/*
 * Carries a dart from the throw to its delayed blast. Awake stores its parts and switches it off;
 * Throw wakes it, starts the spin and sets the velocity once, leaving the flight to physics. The
 * first contact with a suitably tagged part freezes the dart, hangs it on that part and starts
 * Fuse, which waits, blasts and switches the dart off.
 */
#include "props/guided/ninja_dart_bullet.h"

#include <cmath>

#include "character/body_part.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "props/guided/guided_target.h"
#include "run/game_config.h"

namespace Wreckfall::Environment::Obstacles {

void NinjaDartBullet::Awake() {
  engine::GameObject* g = gameObject();
  rb2 = g->GetComponent<engine::Rigidbody2D>();
  if (engine::GameObject* h = g->FindChild("holder")) {
    holder = h;
    cl2 = h->GetComponent<engine::Collider2D>();
  }
  if (engine::GameObject* ex = g->FindChild("Explosion")) {
    Explosion = ex;
    engine::Transform* parent = transform().parent();
    // The effect goes two levels up, out of both the dart and its parent, so it is not carried
    // along when the dart is hung on a limb or hidden when the dart is switched off.
    ex->transform().SetParent(parent ? parent->parent() : nullptr, true);
    ex->SetActive(false);
  }
  g->SetActive(false);
}

engine::Vec2 NinjaDartBullet::ThrowVelocity(engine::Vec2 from, engine::Vec2 target, float g) {
  const engine::Vec2 r = target - from;
  const float L = r.Length();
  // Stops a target at the dart's own position from causing a division by zero below; a NaN or
  // infinite length ends here too.
  if (!(L > 1e-4f) || !std::isfinite(L)) return {0, 0};
  const float theta = std::atan(L / std::fabs(r.x));  // a right angle straight above or below
  const float sin2 = std::sin(2 * theta);
  float speed = kMaxThrowSpeed;
  // Near-vertical throws make the ballistic speed blow up (or turn NaN): those fly at the cap.
  if (sin2 > 1e-6f) {
    // For a target 10 units straight to the side, theta is 45 degrees and sin2 is 1, so under a
    // gravity of 9.81 the speed is 1.5 × sqrt(98.1), about 14.9. At 40 units it would be about
    // 29.7, and the cap makes it 25.
    const float ballistic = 1.5f * std::sqrt(L * g / sin2);
    if (std::isfinite(ballistic)) speed = std::min(ballistic, kMaxThrowSpeed);
  }
  return r / L * speed;
}

void NinjaDartBullet::Throw(engine::Vec2 target) {
  engine::GameObject* g = gameObject();
  // Awake left the dart switched off, so it has to be active before it can fly.
  g->SetActive(true);
  if (engine::Collider2D* c = cl2.get()) c->SetEnabled(true);
  engine::Rigidbody2D* rb = rb2.get();
  if (rb) rb->SetIsKinematic(false);
  if (engine::GameObject* h = holder.get()) {
    h->transform().SetLocalRotation(0);
    // Each lap adds 180 degrees in 0.25 s, two full turns a second. Incremental loops carry on
    // from the last angle instead of snapping back, and only the picture's holder is turned, not
    // the dart itself.
    spin = engine::Tweens::LocalRotate(h->transform(), kSpinDegrees, kSpinLap)
               .SetEase(engine::Ease::Linear)
               .SetLoops(-1, engine::LoopType::Incremental)
               .SetLink(h);
  }
  if (!rb) return;
  const float gravity = engine::Physics2D::gravity().Length();
  // The random factor turns a speed of 14.9 into anything from about 13.4 to 17.1. A throw already
  // at 25 could reach 28.75, hence the second limit below.
  engine::Vec2 v = ThrowVelocity(transform().position().xy(), target, gravity) * engine::Random::Range(0.9f, 1.15f);
  // The spread must not undo the cap.
  if (v.Length() > kMaxThrowSpeed) v = v.Normalized() * kMaxThrowSpeed;
  rb->SetVelocity(v);
}

void NinjaDartBullet::OnTriggerEnter2D(engine::Collider2D* other) {
  if (hitTarget || !other) return;
  engine::GameObject* part = other->gameObject();
  // Goes by tag and not by PartOf, so that a pushable part can catch the dart as well. Other
  // contacts leave it flying.
  if (!part->CompareTag(TagManager::BodyPart) && !part->CompareTag(TagManager::PushablePart)) return;
  hitTarget = true;
  if (engine::Collider2D* c = cl2.get()) c->SetEnabled(false);
  if (engine::Rigidbody2D* rb = rb2.get()) {
    // The body must stop moving by itself, or it would drift away from the part it is about to
    // hang on.
    rb->SetIsKinematic(true);
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
  }
  spin.Kill();
  transform().SetParent(&part->transform(), true);
  StartRoutine(Fuse(part->transform().position().xy()));
}

engine::Routine NinjaDartBullet::Fuse(engine::Vec2 stuckAt) {
  co_await engine::WaitForSeconds{kFuseTime};
  Guided::PlayBlastFeedback(nullptr);
  // Read after the wait, because the dart has been riding on the part in the meantime.
  const engine::Vec2 at = transform().position().xy();
  Guided::ShowEffectAt(Explosion.get(), at);
  const engine::Vec2 d = (stuckAt - at).Normalized();
  bool first = true;
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at, kBlastRadius, layerHitBullet)) {
    Character::BodyModule::BodyPart* part = Guided::PartOf(c);
    if (!part) continue;
    part->AddForce(d * kBlastImpulse, engine::ForceMode2D::Impulse);
    // Colliders without a limb are skipped before this point, so they cannot use up the single
    // score.
    if (first) part->AddDameFromProps(dameScore);
    first = false;
  }
  // Last: switching the dart off ends this routine.
  gameObject()->SetActive(false);
}

void NinjaDartBullet::Serialize(engine::Archive& a) { a.Field("layerHitBullet", layerHitBullet); }

WF_REGISTER_COMPONENT(NinjaDartBullet);

}  // namespace Wreckfall::Environment::Obstacles
