// The freeze ray's shot. Ice shots share one 0.2 s cool-down: the first to reach anything within it
// counts (scenery too); on a limb it pushes, scores, tints the limb in "hitColor" and freezes the
// figure's joints for 3 s. Every shot bursts into ice on contact.
#pragma once
#include "engine/core/math.h"
#include "props/bullets/bullet_base.h"

namespace Wreckfall::Environment::Obstacles {

class IceGunBullet : public BulletBase {
 public:
  WF_COMPONENT_NAME(IceGunBullet)
  static constexpr float kCoolDown = 0.2f;
  static constexpr float kFreezeSeconds = 3;

  engine::Color hitColor = engine::Color(0.55f, 0.8f, 1.0f, 1.0f);
  void Serialize(engine::Archive& archive) override;

  // Game time of the last ice shot that counted, shared by all of them.
  static float lastTimeHitByIceBullet();

 protected:
  void InitInformation() override;
  void OnBulletHit(engine::Collider2D* collider) override;
  void CreateHitEffect() override;
};

}  // namespace Wreckfall::Environment::Obstacles
