/*
 * Flies straight until a contact that counts, then either lodges in a limb or bounces off scenery.
 * OnBulletHit makes that choice, and the hooks OnStuckIn and OnGlancedOff let derived arrows add
 * an effect without repeating the physics. Both outcomes change the body and the collider, so
 * OnEnable has to restore them before a pooled arrow flies again.
 */
#include "props/bullets/arrow.h"

#include "character/body_part.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "environment/blood_generator.h"

namespace Wreckfall::Environment::Obstacles {

using Character::BodyModule::BodyPart;

namespace {
constexpr float kPassThroughSeconds = 0.02f;
constexpr float kReflectRay = 0.5f;
}  // namespace

void Arrow::Serialize(engine::Archive& a) { a.Field("reflLayer", reflLayer); }

void Arrow::InitComponent() {
  BulletBase::InitComponent();
  rb2 = gameObject()->GetComponent<engine::Rigidbody2D>();
  cl2 = gameObject()->GetComponent<engine::Collider2D>();
}

void Arrow::InitInformation() {
  // A virtual call, so FireArrow gets 15 here instead of 11; Awake runs after construction, when
  // the override is in effect.
  dameScore = ArrowDame();
  forceToCharacter = 450;
  lifeTime = 4;
}

void Arrow::OnEnable() {
  BulletBase::OnEnable();
  if (rb2) {
    rb2->SetIsKinematic(false);
    rb2->SetFreezeRotation(true);
    rb2->SetGravityScale(0);
  }
  if (cl2) cl2->SetEnabled(true);
  stopElapseTime = false;
}

void Arrow::ElapseTime() {
  // Only StickIn sets the flag, so an arrow that glanced off still ages towards its 4 s.
  if (!stopElapseTime) BulletBase::ElapseTime();
}

void Arrow::OnBulletHit(engine::Collider2D* collider) {
  if (engine::Time::time() - enableTime < kPassThroughSeconds) {
    // BulletBase set the flag just before this call; clearing it lets a later contact count, so
    // one at 0.01 s is dropped and one at 0.03 s can still hit.
    onHit = false;
    return;
  }
  BodyPart* part = collider->gameObject()->GetComponent<BodyPart>();
  if (!part) {
    GlanceOff();
    return;
  }
  engine::Vec2 d = (collider->transform().position().xy() - transform().position().xy()).Normalized();
  part->AddForce(d * forceToCharacter, engine::ForceMode2D::Impulse);
  part->AddDameFromProps(ArrowDame());
  StickIn(*part);
  OnStuckIn(*part, *collider);
  if (auto* blood = BloodGenerator::instance())
    blood->GenerateBloodAt(engine::Vec3(transform().position().xy() + transform().right() * 0.2f, 0));
}

void Arrow::StickIn(BodyPart& part) {
  transform().SetParent(&part.transform(), true);
  if (cl2) cl2->SetEnabled(false);
  if (rb2) {
    rb2->SetVelocity({0, 0});
    rb2->SetAngularVelocity(0);
    rb2->SetIsKinematic(true);
  }
  stopElapseTime = true;
}

void Arrow::GlanceOff() {
  if (cl2) cl2->SetEnabled(false);
  const engine::Vec2 heading = transform().right();
  engine::RaycastHit2D hit = engine::Physics2D::Raycast(transform().position().xy(), heading, kReflectRay, reflLayer);
  if (!hit) {
    DisableBullet();
    return;
  }
  const engine::Vec2 n = hit.normal;
  // Mirrors the heading about the surface: (0.6, -0.8) on a floor with normal (0, 1) has a dot
  // product of -0.8 and becomes (0.6, 0.8).
  const engine::Vec2 reflected = heading - n * (2 * engine::Vec2::Dot(heading, n));
  if (rb2) {
    rb2->SetVelocity(reflected.Normalized() * engine::Random::Range(10.0f, 35.0f));
    rb2->SetFreezeRotation(false);
    rb2->SetGravityScale(1);
    // Gives 750 to 1000; the sign is drawn separately so that the arrow can tumble either way.
    const float spin = engine::Random::Range(15.0f, 20.0f) * 50;
    rb2->SetAngularVelocity(engine::Random::Range(0, 2) == 0 ? -spin : spin);
  }
  StartRoutine(DisableAfter(engine::Random::Range(1.5f, 2.0f)));
  if (PoolManager* pools = PoolManager::instance())
    if (engine::GameObject* effect = PoolManager::Spawn(pools->GetPrefabs(PoolManager::PrefabName::BowHit))) {
      effect->transform().SetPosition(engine::Vec3(hit.point, 0));
      effect->SetActive(true);
    }
  OnGlancedOff();
}

engine::Routine Arrow::DisableAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  DisableBullet();
}

WF_REGISTER_COMPONENT(Arrow);

}  // namespace Wreckfall::Environment::Obstacles
