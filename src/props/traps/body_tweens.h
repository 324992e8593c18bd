// Tweens that drive a rigid body rather than its transform, so a kinematic trap carries what it touches
// (the body moves through its velocity during each step instead of jumping).
#pragma once
#include "engine/core/math.h"
#include "engine/core/tween.h"

namespace engine {
class Rigidbody2D;
}

namespace Wreckfall::Environment::Obstacles {

// Moves the body to the world point; linked to the body's object.
engine::Tween MoveBody(engine::Rigidbody2D& rb, engine::Vec2 end, float duration);
// Turns the body to the world angle (degrees); linked to the body's object.
engine::Tween RotateBody(engine::Rigidbody2D& rb, float endDegrees, float duration);

}  // namespace Wreckfall::Environment::Obstacles
