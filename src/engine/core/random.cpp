#include "engine/core/random.h"

#include <cmath>

namespace engine::Random {
namespace {
// splitmix64 seeding a xorshift64*: tiny, fast and the same on every platform.
uint64_t g_state = 0x9E3779B97F4A7C15ull;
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
  if (g_state == 0) g_state = 1;
}
uint64_t NextU64() {
  g_state ^= g_state >> 12;
  g_state ^= g_state << 25;
  g_state ^= g_state >> 27;
  return g_state * 0x2545F4914F6CDD1Dull;
}
float value() { return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1); }
float Range(float min, float max) { return min + (max - min) * value(); }
int Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextU64() % span));
}
Vec2 insideUnitCircle() {
  float a = Range(0.0f, 2 * kPi), r = std::sqrt(value());
  return {r * std::cos(a), r * std::sin(a)};
}
uint64_t State() { return g_state; }
void SetState(uint64_t state) { g_state = state != 0 ? state : 1; }
}  // namespace engine::Random
