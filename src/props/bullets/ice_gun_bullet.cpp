/*
 * Lets an ice shot take effect only when enough time has passed since the last one that did,
 * whichever bullet that was. The time sits in one static behind LastHit, shared by all the
 * bullets. Every contact still ends in the burst and the return to the pool.
 */
#include "props/bullets/ice_gun_bullet.h"

#include <limits>

#include "character/body_part.h"
#include "character/parts_in_a_body_manager.h"
#include "engine/core/archive.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"

namespace Wreckfall::Environment::Obstacles {

using Character::BodyModule::BodyPart;

namespace {
float& LastHit() {
  // The lowest float lets the very first shot count even at game time 0, where a start at 0 would
  // block it.
  static float last = std::numeric_limits<float>::lowest();
  // A static initialiser runs once, so the reset is registered a single time however often LastHit
  // is called.
  static const bool registered =
      (engine::ProcessState::RegisterReset([] { last = std::numeric_limits<float>::lowest(); }), true);
  (void)registered;
  return last;
}
[[maybe_unused]] const bool kRunMemory = (engine::ProcessState::RegisterRunMemory("iceGun.lastHit", &LastHit()), true);
}  // namespace

float IceGunBullet::lastTimeHitByIceBullet() { return LastHit(); }

void IceGunBullet::Serialize(engine::Archive& a) { a.Field("hitColor", hitColor); }

void IceGunBullet::InitInformation() {
  dameScore = 20;
  forceToCharacter = 100;
  lifeTime = 1;
}

void IceGunBullet::OnBulletHit(engine::Collider2D* collider) {
  const float now = engine::Time::time();
  if (now > LastHit() + kCoolDown) {
    // Recorded before the limb test, so a shot into scenery at 10.0 s leaves one at 10.1 s with
    // only its burst; one at 10.3 s counts again.
    LastHit() = now;
    if (BodyPart* part = collider->gameObject()->GetComponent<BodyPart>()) {
      engine::Vec2 d = (collider->transform().position().xy() - transform().position().xy()).Normalized();
      part->AddForce(d * forceToCharacter, engine::ForceMode2D::Impulse);
      part->AddDameFromProps(dameScore);
      part->ChangerNormalSpriteColor(ClosestPointOfBounds(*collider), hitColor, engine::Random::Range(3, 6), 1);
      if (part->myParentManager) part->myParentManager->FreezeCharacterJoints(kFreezeSeconds);
    }
  }
  CreateHitEffect();
  DisableBullet();
}

void IceGunBullet::CreateHitEffect() { SpawnHitEffect(PoolManager::PrefabName::IceGunHit); }

WF_REGISTER_COMPONENT(IceGunBullet);

}  // namespace Wreckfall::Environment::Obstacles
