// The hardness test of the impact-set explosives: the bodies' relative speed at the contact, against a
// threshold that is 2.2 times higher for a hit from something tagged "TntContain" (a crate made to hold
// explosives).
#pragma once

namespace engine {
struct Collision2D;
}

namespace Wreckfall::Environment::Obstacles {

constexpr float kTntContainFactor = 2.2f;
constexpr const char* kTntContainTag = "TntContain";

// True when the contact is strictly harder than the threshold.
bool HardEnough(const engine::Collision2D& collision, float minExplodeForce);

}  // namespace Wreckfall::Environment::Obstacles
