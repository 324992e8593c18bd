// The base of the pooled projectiles: flies with the velocity its gun gave it and, on its first trigger
// contact, hurts the body part it met (impulse, damage score, a hole, blood) or bursts against the
// scenery with its hit effect; then it returns to its pool. Unhit, it returns when its life time ends.
// Child "trail" (optional): a trail renderer, cleared whenever the projectile goes back to its pool.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "props/pool_manager.h"

namespace engine {
class Collider2D;
class TrailRenderer;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class BulletBase : public engine::Component {
 public:
  WF_COMPONENT_NAME(BulletBase)
  // Creation: InitComponent, then InitInformation.
  void Awake() override;
  // Activation: the life time starts again, the first contact is still to come.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  float damage() const { return dameScore; }
  float impulse() const { return forceToCharacter; }
  float life() const { return lifeTime; }
  bool hasHit() const { return onHit; }

 protected:
  virtual void ElapseTime();
  virtual void InitComponent();
  virtual void InitInformation() {}
  virtual bool ReachImpactCondition(engine::Collider2D* collider);
  virtual void OnBulletHit(engine::Collider2D* collider);
  virtual void CreateHitEffect() {}
  virtual void DisableBullet();

  // Spawns a pooled effect of that kind at the projectile and wakes it.
  void SpawnHitEffect(PoolManager::PrefabName kind);
  // Where the collider's box comes closest to the projectile.
  engine::Vec2 ClosestPointOfBounds(const engine::Collider2D& collider) const;

  float dameScore = 0;
  float forceToCharacter = 0;
  float lifeTime = 1;
  // A child: destroyed before this component when the projectile goes, hence the weak handle.
  engine::Weak<engine::TrailRenderer> trail;
  bool onHit = false;
  float enableTime = 0;
};

}  // namespace Wreckfall::Environment::Obstacles
