/*
 * Each query starts from the vehicle that is current at the moment of the call and keeps nothing
 * between calls, so a rebuilt vehicle is picked up at once.
 */
#include "props/creatures/creature_target.h"

#include "character/body.h"
#include "engine/core/game_object.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"

namespace Wreckfall::Environment::Obstacles {
namespace {
Character::BodyModule::Body* CurrentBody() {
  Character::Vehicle* v = Character::VehicleManager::currentVechicle();
  return v ? v->body().get() : nullptr;
}
}  // namespace

std::optional<engine::Vec2> TargetCentreOfGravity() {
  Character::BodyModule::Body* body = CurrentBody();
  // A body without a centre part counts as no target, so its centre of gravity is not asked for.
  if (!body || !body->GetTransformCenter()) return std::nullopt;
  return body->centerOfGravity().xy();
}

engine::Transform* TargetCentreTransform() {
  Character::BodyModule::Body* body = CurrentBody();
  return body ? body->GetTransformCenter() : nullptr;
}

engine::GameObject* TargetVehicleObject() {
  Character::Vehicle* v = Character::VehicleManager::currentVechicle();
  return v ? v->gameObject() : nullptr;
}

}  // namespace Wreckfall::Environment::Obstacles
