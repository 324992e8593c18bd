/*
 * Starts one endless half-turn tween in Start, on the kinematic body if there is one and on the
 * transform otherwise.
 */
#include "props/traps/rotating_obstacle.h"

#include <cmath>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/physics/rigidbody2d.h"
#include "props/traps/body_tweens.h"

namespace Wreckfall::Environment::Obstacles {

void RotatingObstacle::Start() {
  transform().SetLocalRotation(0);
  // The sign is dropped, so direction comes from reversed alone. A zero speed leaves the object
  // still and avoids dividing by zero below.
  spinSpeed_ = std::fabs(engine::Random::Range(minSpeed, maxSpeed));
  if (spinSpeed_ <= 0) return;
  const float halfTurn = reversed ? -180.0f : 180.0f;
  // At 360 degrees per second a half turn takes 0.5 seconds.
  const float duration = 180.0f / spinSpeed_;
  engine::Tween spin;
  if (auto* rb = gameObject()->GetComponent<engine::Rigidbody2D>(); rb && rb->isKinematic()) {
    // Aligns the body with the rotation just reset, since the end angle is computed from the body.
    rb->SetRotation(transform().rotation());
    spin = RotateBody(*rb, rb->rotation() + halfTurn, duration);
  } else {
    spin = engine::Tweens::LocalRotate(transform(), halfTurn, duration);
  }
  // Each loop continues from the last one's end, and linear easing keeps the speed even across the
  // joins.
  spin.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental);
}

void RotatingObstacle::Serialize(engine::Archive& a) {
  a.Field("minSpeed", minSpeed);
  a.Field("maxSpeed", maxSpeed);
  a.Field("reversed", reversed);
}

WF_REGISTER_COMPONENT(RotatingObstacle);

}  // namespace Wreckfall::Environment::Obstacles
