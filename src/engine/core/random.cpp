/*
 * Produces the process's random numbers from two separate 64-bit states, one for the simulation
 * and one for cosmetic detail. Every draw goes through Next, which advances just the state it is
 * given, so results depend on the seed and on the number and order of draws. Both states must stay
 * non-zero, which the seeding functions and SetState ensure.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine::Random {
namespace {
// splitmix64 seeding a xorshift64*: tiny, fast and the same on every platform.
uint64_t g_state = 0x9E3779B97F4A7C15ull;
uint64_t g_cosmetic = 0x2545F4914F6CDD1Dull;
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Seed(uint64_t seed) {
  uint64_t s = seed;
  g_state = SplitMix(s);
  // Xorshift maps zero to zero, so a zero state would give 0 on every draw.
  if (g_state == 0) g_state = 1;
  g_cosmetic = SplitMix(s);
  if (g_cosmetic == 0) g_cosmetic = 1;
}
namespace {
uint64_t Next(uint64_t& state) {
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 0x2545F4914F6CDD1Dull;
}
// Keeps the top 24 bits, which a float holds exactly; the largest, 16777215, divides to 1, so both
// ends can occur.
float Unit(uint64_t& state) { return static_cast<float>(Next(state) >> 40) / static_cast<float>((1u << 24) - 1); }
int IntRange(uint64_t& state, int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened to 64 bits because the span of the full int range, 4294967295, overflows int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next(state) % span));
}
}  // namespace

uint64_t NextU64() { return Next(g_state); }
float value() { return Unit(g_state); }
float Range(float min, float max) { return min + (max - min) * value(); }
int Range(int min, int maxExclusive) { return IntRange(g_state, min, maxExclusive); }
Vec2 insideUnitCircle() {
  // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, whose circle
  // holds a quarter of the area.
  float a = Range(0.0f, 2 * kPi), r = std::sqrt(value());
  return {r * std::cos(a), r * std::sin(a)};
}
uint64_t State() { return g_state; }
void SetState(uint64_t state) { g_state = state != 0 ? state : 1; }

void Cosmetic::Seed(uint64_t seed) {
  uint64_t s = seed ^ 0xC2B2AE3D27D4EB4Full;  // apart from the main stream, which starts from the same value
  g_cosmetic = SplitMix(s);
  if (g_cosmetic == 0) g_cosmetic = 1;
}
float Cosmetic::value() { return Unit(g_cosmetic); }
float Cosmetic::Range(float min, float max) { return min + (max - min) * Cosmetic::value(); }
int Cosmetic::Range(int min, int maxExclusive) { return IntRange(g_cosmetic, min, maxExclusive); }
}  // namespace engine::Random
