/*
 * Tilts the child "axis" to one end of its arc in Start, then hands its rigid body to an endless
 * tween towards the other end.
 */
#include "props/traps/swinging_obstacle.h"

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "props/traps/body_tweens.h"

namespace Wreckfall::Environment::Obstacles {

void SwingingObstacle::Start() {
  engine::GameObject* axis = gameObject()->FindChild("axis");
  if (!axis) return;
  axis->transform().SetLocalRotation(-angle);
  auto* rb = axis->GetComponent<engine::Rigidbody2D>();
  if (!rb) return;
  // The swing is about the parent's frame, whatever way the obstacle stands.
  const float base = axis->transform().parent() ? axis->transform().parent()->rotation() : 0.0f;
  // The body takes its angle with the parent's turn added: a parent at 90 and an angle of 60 give
  // a swing between 30 and 150.
  rb->SetRotation(base - angle);
  RotateBody(*rb, base + angle, kSwingDuration)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void SwingingObstacle::Serialize(engine::Archive& a) { a.Field("angle", angle); }

WF_REGISTER_COMPONENT(SwingingObstacle);

}  // namespace Wreckfall::Environment::Obstacles
