/*
 * Turns the first contact into a blast around the ball. The collider that set it off gets no
 * special treatment, as the limbs come from the overlap query alone. Those pushed go along the
 * ball's heading, not away from the centre.
 */
#include "props/bullets/cannon_bullet.h"

#include "character/body_part.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "environment/blood_generator.h"

namespace Wreckfall::Environment::Obstacles {

using Character::BodyModule::BodyPart;

void CannonBullet::Serialize(engine::Archive& a) {
  a.Field("explodeRadius", explodeRadius);
  a.Field("layerHitBullet", layerHitBullet);
}

void CannonBullet::InitInformation() {
  dameScore = BodyPart::normalDame;
  forceToCharacter = 300;
  lifeTime = 2;
}

void CannonBullet::OnBulletHit(engine::Collider2D*) {
  std::vector<engine::Collider2D*> hits =
      engine::Physics2D::OverlapCircleAll(transform().position().xy(), explodeRadius, layerHitBullet);
  engine::Vec2 d = transform().right().Normalized();
  // Counted afresh because a pooled ball is reused.
  partsPushed_ = 0;
  // Colliders without a BodyPart don't use up the limit: with scenery first and four limbs after
  // it, three limbs are pushed and the fourth is left alone.
  for (size_t i = 0; i < hits.size() && partsPushed_ < kMaxPartsPushed; ++i) {
    BodyPart* part = hits[i]->gameObject()->GetComponent<BodyPart>();
    if (!part) continue;
    part->AddForce(d * forceToCharacter, engine::ForceMode2D::Impulse);
    ++partsPushed_;
    if (i == 0)
      if (auto* blood = BloodGenerator::instance()) blood->GenerateBloodAt(hits[i]->transform().position());
  }
  CreateHitEffect();
  DisableBullet();
}

void CannonBullet::CreateHitEffect() { SpawnHitEffect(PoolManager::PrefabName::CannonHit); }

WF_REGISTER_COMPONENT(CannonBullet);

}  // namespace Wreckfall::Environment::Obstacles
