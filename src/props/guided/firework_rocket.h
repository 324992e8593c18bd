// A firework rocket set off by the ragdoll's touch: once the run is active it thrusts up at `speed` for a
// few hundredths of a second, coasts, and bursts explodeDelay seconds after its thrust ends or after it
// meets anything that is not the body. A rocket touched before the push waits for the run to start its
// thrust, so it still flies.
#pragma once
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "props/prop_base.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class FireworkRocket : public PropBase {
 public:
  WF_COMPONENT_NAME(FireworkRocket)
  static constexpr float kMinThrust = 0.02f, kMaxThrust = 0.07f;

  bool isLaunched = false;
  float launchedTime = 0;
  engine::Weak<engine::GameObject> holder;  // "Holder"
  engine::Weak<engine::Collider2D> cl2;     // the holder's collider
  engine::Weak<engine::Rigidbody2D> rb2;
  engine::Weak<engine::GameObject> effect;  // "Effect", moved beside the rocket at creation
  engine::Weak<engine::GameObject> Trail;   // "Trail"
  bool wailForExplode = false;
  float angleRange = 90;   // not used by the flight
  float speed = 10;
  float explodeDelay = 0.5f;
  float maxSinAngle = 30;  // not used by the flight
  float sinSpeed = 1;      // not used by the flight
  float lifeTime = 0;      // the thrust time
  // Set off before the push: the thrust clock starts when the run does.
  bool waitingForRun = false;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Serialize(engine::Archive& archive) override;

 private:
  void Touched(engine::GameObject* other);
  void StartExplosion();
  engine::Routine Explode();
};

}  // namespace Wreckfall::Environment::Obstacles
