// Effects that end themselves once their particles are done: each restarts its wait every time its object
// is activated, and deactivating the object cancels the wait.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"

namespace engine {
class ParticleSystem;
}

namespace Wreckfall::Environment {

// Waits the particles' longest start lifetime (scaled time), then destroys or deactivates its object.
class ParticleSuriken : public engine::Component {
 public:
  WF_COMPONENT_NAME(ParticleSuriken)
  bool isDestroy = false;

  void OnEnable() override;
  void Serialize(engine::Archive& archive) override;

 private:
  engine::Routine EndAfterLifetime();
};

// Checks every 0.5 s (scaled) whether its particles are still alive; once not, destroys or deactivates its
// object.
class ShurikenAutoDes : public engine::Component {
 public:
  WF_COMPONENT_NAME(ShurikenAutoDes)
  static constexpr float kCheckInterval = 0.5f;
  bool isDestroy = true;
  engine::Weak<engine::ParticleSystem> ps;

  void Awake() override;
  void OnEnable() override;
  void Serialize(engine::Archive& archive) override;

 private:
  engine::Routine EndWhenDone();
};

// Waits the particles' longest start lifetime (scaled time), then gives its object back to the prop pools
// (PoolManager), which destroys an object that did not come from a pool.
class ParticleDesSpawn : public engine::Component {
 public:
  WF_COMPONENT_NAME(ParticleDesSpawn)
  void OnEnable() override;

 private:
  engine::Routine ReturnAfterLifetime();
};

// Ends the object the way its component says: destroyed, or deactivated for reuse.
void EndEffect(engine::Component& self, bool destroy);

}  // namespace Wreckfall::Environment
