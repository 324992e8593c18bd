// What the guided and thrown weapons share: the ragdoll they aim at, turning toward it, and the pushes
// their blasts give to the limbs.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace Wreckfall::Character::BodyModule {
class Body;
class BodyPart;
}  // namespace Wreckfall::Character::BodyModule

namespace Wreckfall::Environment::Obstacles::Guided {

// The current vehicle's ragdoll, or nullptr while there is none.
Character::BodyModule::Body* CurrentBody();
// Its centre of gravity; false while there is no body.
bool AimPoint(engine::Vec2& out);
// The body part a collider belongs to, or nullptr.
Character::BodyModule::BodyPart* PartOf(engine::Collider2D* collider);
// The angle a fraction t of the shortest way from current to target (degrees).
float TurnAngle(float current, float target, float t);
// The heading (degrees) that points an object's negative right vector at direction; fallback when the
// direction is too short.
float NoseFirstAngle(engine::Vec2 direction, float fallback);
// Impulse (along the unit vector from `from` to the part) on the part.
void PushPart(Character::BodyModule::BodyPart& part, engine::Vec2 from, float impulse);
// Plays the blast sound on that object (the main camera's without one), restarting it, and shakes the
// camera briefly.
void PlayBlastFeedback(engine::GameObject* parent);
// Shows an effect object at a point: moved there, then activated from scratch so its particles restart.
void ShowEffectAt(engine::GameObject* effect, engine::Vec2 at);

}  // namespace Wreckfall::Environment::Obstacles::Guided
