// What the creatures go after: the current rider's body. Every query reads empty while there is no body,
// so a creature skips its step instead of chasing a stale point.
#pragma once
#include <optional>

#include "engine/core/math.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

// The body's centre of gravity, the aim point of every prop.
std::optional<engine::Vec2> TargetCentreOfGravity();
// The body's centre part.
engine::Transform* TargetCentreTransform();
// The object of the current vehicle (what the box monster carries off).
engine::GameObject* TargetVehicleObject();

}  // namespace Wreckfall::Environment::Obstacles
