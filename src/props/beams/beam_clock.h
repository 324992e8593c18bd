// Class-wide "last hit" clocks of the beam weapons: start at the lowest float, reset with the process state.
#pragma once

namespace Wreckfall::Environment::Obstacles::BeamClock {

float& LaserWeapon();
float& LabCeilingTurret();
float& TeslaCoil();

}  // namespace Wreckfall::Environment::Obstacles::BeamClock
