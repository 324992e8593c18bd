/*
 * Builds tweens that read a rigid body's position or rotation and write it back through
 * MovePosition or MoveRotation. Both capture the body weakly, so a step after its destruction
 * reads zero and writes nothing.
 */
#include "props/traps/body_tweens.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"

namespace Wreckfall::Environment::Obstacles {

engine::Tween MoveBody(engine::Rigidbody2D& rb, engine::Vec2 end, float duration) {
  engine::Weak<engine::Rigidbody2D> body(&rb);
  // The position travels as a Vec3 with z at 0, and the setter drops z again.
  return engine::Tweens::To(
             [body]() -> engine::Vec3 { return body ? engine::Vec3(body->position(), 0) : engine::Vec3{}; },
             [body](engine::Vec3 v) { if (body) body->MovePosition(v.xy()); }, engine::Vec3(end, 0), duration)
      .SetTarget(&rb)
      .SetLink(rb.gameObject());
}

engine::Tween RotateBody(engine::Rigidbody2D& rb, float endDegrees, float duration) {
  engine::Weak<engine::Rigidbody2D> body(&rb);
  return engine::Tweens::To([body]() { return body ? body->rotation() : 0.0f; },
                            [body](float v) { if (body) body->MoveRotation(v); }, endDegrees, duration)
      .SetTarget(&rb)
      .SetLink(rb.gameObject());
}

}  // namespace Wreckfall::Environment::Obstacles
