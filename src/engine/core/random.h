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
}  // namespace engine::Random
