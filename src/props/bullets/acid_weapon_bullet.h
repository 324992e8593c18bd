// The acid sprayer's glob: on a limb a push, its damage and an acid wound (a stain of "hitColor" with a
// hole, painted into the limb's own picture); every glob ends in an acid splash, whether it hit
// anything, hit scenery or simply ran out of life. Its "trail" child is a particle trail.
#pragma once
#include "engine/core/math.h"
#include "props/bullets/bullet_base.h"

namespace engine {
class ParticleSystem;
}

namespace Wreckfall::Environment::Obstacles {

class AcidWeaponBullet : public BulletBase {
 public:
  WF_COMPONENT_NAME(AcidWeaponBullet)

  engine::Color hitColor = engine::Color(0.49f, 0.7f, 0.26f, 1.0f);
  void Serialize(engine::Archive& archive) override;
  void OnDisable() override;

 protected:
  void InitComponent() override;
  void InitInformation() override;
  void OnBulletHit(engine::Collider2D* collider) override;
  void CreateHitEffect() override;
  void DisableBullet() override;

 private:
  engine::Weak<engine::ParticleSystem> trailParticle;
};

}  // namespace Wreckfall::Environment::Obstacles
