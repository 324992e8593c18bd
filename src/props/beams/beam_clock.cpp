/*
 * Holds one time value per weapon class in a single static object and hands out references, so a
 * write by one weapon is seen by its whole class.
 */
#include "props/beams/beam_clock.h"

#include <limits>

#include "engine/core/engine.h"

namespace Wreckfall::Environment::Obstacles::BeamClock {
namespace {
struct Clocks {
  float laser = std::numeric_limits<float>::lowest();
  float lab = std::numeric_limits<float>::lowest();
  float tesla = std::numeric_limits<float>::lowest();
};
Clocks& State() {
  static Clocks c;
  // Registered once, on first use. The reset assigns into the same object, so references handed
  // out earlier stay valid.
  static const bool registered = (engine::ProcessState::RegisterReset([] { c = Clocks{}; }), true);
  (void)registered;
  return c;
}
}  // namespace

float& LaserWeapon() { return State().laser; }
float& LabCeilingTurret() { return State().lab; }
float& TeslaCoil() { return State().tesla; }

}  // namespace Wreckfall::Environment::Obstacles::BeamClock
