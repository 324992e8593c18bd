// One of the ninja's time-bomb darts. Thrown on a ballistic guess at the ragdoll, it spins until it meets
// a limb (or a pushable part), sticks there and 3 s later blows up wherever the limb has gone: every limb
// within 2 is pushed, the first one also scores 150.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class NinjaDartBullet : public engine::Component {
 public:
  WF_COMPONENT_NAME(NinjaDartBullet)
  static constexpr float kFuseTime = 3;
  static constexpr float kBlastRadius = 2;
  static constexpr float kBlastImpulse = 170;
  static constexpr float dameScore = 150;
  static constexpr float kSpinDegrees = 180, kSpinLap = 0.25f;
  // The fastest throw: at 25 units/s the dart moves half a unit per 0.02 s physics step, less than a limb
  // and the dart's own collider together, so a step cannot jump it past the limb it flies at.
  static constexpr float kMaxThrowSpeed = 25;

  engine::Weak<engine::GameObject> Explosion;  // "Explosion", moved beside the ninja at creation
  int layerHitBullet = 1 << 6;
  bool hitTarget = false;
  engine::Weak<engine::Collider2D> cl2;  // on "holder"
  engine::Weak<engine::Rigidbody2D> rb2;
  engine::Weak<engine::GameObject> holder;  // "holder", the spinning picture

  void Throw(engine::Vec2 target);
  // The launch velocity toward target from `from` under gravity g: the ballistic speed, capped, along the
  // straight line (before the random spread). Zero when the target is where the dart is.
  static engine::Vec2 ThrowVelocity(engine::Vec2 from, engine::Vec2 target, float g);

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void Serialize(engine::Archive& archive) override;

 private:
  engine::Routine Fuse(engine::Vec2 stuckAt);
  engine::Tween spin;
};

}  // namespace Wreckfall::Environment::Obstacles
