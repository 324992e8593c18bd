// The moving bits both drones share: rotor blades that flicker once awake, a muzzle flash, and the
// upright stance a drone takes a moment after it is placed.
#pragma once
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

constexpr float kRotorFlipTime = 0.07f;
constexpr float kMuzzleFlashTime = 0.02f;

// Each blade flips its x scale to -1 and back for ever, starting at its own random moment.
void StartRotors(engine::GameObject* swing1, engine::GameObject* swing2);
// Shows the flash, grows it from 0.7 to full size and hides it again.
void FlashMuzzle(engine::GameObject* muzzle);
// Two frames after placement, the drone stands upright whatever the placement turned it to.
engine::Routine StandUpright(engine::Transform& drone);
// The gun axis turns towards the target by `rate` of the remaining angle per frame.
void AimGun(engine::Transform& gunAxis, engine::Vec2 target, float rate);
// The hover point above the target, different for every drone.
engine::Vec2 RandomHoverOffset();

}  // namespace Wreckfall::Environment::Obstacles
