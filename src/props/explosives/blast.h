// What every explosion of the explosives family does: the effect a player sees and hears, and the pushes
// that throw body parts and vehicle pieces away from the blast.
#pragma once
#include "engine/core/math.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Collider2D;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles::Blast {

// The blast impulse on a body part, and on a vehicle piece.
float BodyPartForce();
float VehiclePieceForce();

// Loads what a blast plays (the explosion clip) ahead of the first one, so the first blast costs no more
// than the next. Cheap after the first call.
void Preload();
// Plays the effect (when there is one), the explosion sound on the object and a short camera shake.
void Show(engine::ParticleSystem* effect, engine::GameObject* at);
// An impulse of the given size on the collider's body part, along the line from the blast to the part.
// Returns false (and pushes nothing) when the collider carries no body part.
bool PushBodyPart(engine::Collider2D* part, engine::Vec2 from, float force);
// Pushes the one collider the circle query finds on the mask, when it is a body part.
void PushOneBodyPartWithin(engine::Vec2 from, float radius, int bodyPartLayer);
// Pushes every collider with a rigid body of its own within the radius on the mask.
void PushVehiclePiecesWithin(engine::Vec2 from, float radius, int vehicleLayer);

}  // namespace Wreckfall::Environment::Obstacles::Blast
