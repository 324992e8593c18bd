// The one random source of the process, seeded from the command line so runs repeat bit for bit.
#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine::Random {
void Seed(uint64_t seed);
uint64_t NextU64();
// [0, 1]
float value();
// Floats: inclusive range. Ints: min inclusive, max exclusive (min when max <= min).
float Range(float min, float max);
int Range(int min, int maxExclusive);
Vec2 insideUnitCircle();
// Snapshot of the generator for the state hash.
uint64_t State();
// Puts a snapshot back (a recorded run played again from its start).
void SetState(uint64_t state);

// A second stream for detail that is only ever drawn (the ragged edges of paint on a picture). Seed() seeds
// it too, so it repeats with the run, but it is not in the state hash and nothing the simulation does reads
// it: whether a picture is painted or not can never change how a run plays out.
namespace Cosmetic {
// Starts the stream afresh from a value (a run's random state at its reset, so a replay paints alike).
void Seed(uint64_t seed);
float value();
float Range(float min, float max);
int Range(int min, int maxExclusive);
}  // namespace Cosmetic
}  // namespace engine::Random
