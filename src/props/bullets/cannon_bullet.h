// The cannon ball: whatever it meets first, it bursts in a blast that pushes at most three body parts in
// the direction it was flying. It scores nothing.
// Template fields: "explodeRadius", "layerHitBullet" (layer mask the blast reaches).
#pragma once
#include "props/bullets/bullet_base.h"

namespace Wreckfall::Environment::Obstacles {

class CannonBullet : public BulletBase {
 public:
  WF_COMPONENT_NAME(CannonBullet)
  static constexpr int kMaxPartsPushed = 3;
  int layerHitBullet = -1;

  void Serialize(engine::Archive& archive) override;
  // Body parts pushed by the last blast.
  int partsPushed() const { return partsPushed_; }

 protected:
  void InitInformation() override;
  bool ReachImpactCondition(engine::Collider2D*) override { return true; }
  void OnBulletHit(engine::Collider2D* collider) override;
  void CreateHitEffect() override;

 private:
  float explodeRadius = 1.5f;
  int partsPushed_ = 0;
};

}  // namespace Wreckfall::Environment::Obstacles
