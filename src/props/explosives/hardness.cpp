#include "props/explosives/hardness.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision2d.h"

namespace Wreckfall::Environment::Obstacles {

bool HardEnough(const engine::Collision2D& collision, float minExplodeForce) {
  // The relative velocity measured before the solver: after it, a crate that was hit moves along with
  // what hit it and the speed between them is close to nothing, however hard the hit was.
  float m = collision.relativeVelocity.Length();
  bool contain = collision.gameObject && collision.gameObject->CompareTag(kTntContainTag);
  float threshold = contain ? minExplodeForce * kTntContainFactor : minExplodeForce;
  return m > threshold;
}

}  // namespace Wreckfall::Environment::Obstacles
