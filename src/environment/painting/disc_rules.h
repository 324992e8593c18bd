// The rules shared by every disc painter: rounding, the hard core and the soft ring's blend.
#pragma once
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace Wreckfall::Environment::DiscRules {

// Nearest whole number, halves to even (the default rounding mode). Far-off and NaN values land well
// outside any texture instead of overflowing.
inline int Round(float v) {
  if (std::isnan(v)) return -(1 << 30);
  return static_cast<int>(std::nearbyint(engine::Mathf::Clamp(v, -1e9f, 1e9f)));
}

inline float Hardness(float hardness) { return std::isnan(hardness) ? 1.0f : hardness; }

// Pixels closer to the centre than this are painted fully.
inline int CoreRadius(float hardness, int radius) { return Round((hardness - 0.4f) * static_cast<float>(radius)); }

// How far a soft ring pixel at distance d moves toward the paint: from the hardness at the centre to a
// little noise at the rim. Draws one number from the cosmetic stream (paint never steers the run).
inline float RingBlend(float hardness, float d, int radius) {
  float noise = engine::Random::Cosmetic::Range(0.0f, 0.15f);
  float along = radius > 0 ? d / static_cast<float>(radius) : 0.0f;
  return engine::Mathf::Clamp01(engine::Mathf::Lerp(hardness, noise, along));
}

// The ragged edge: a coin toss per pixel, from the cosmetic stream.
inline bool RaggedEdgeHit() { return engine::Random::Cosmetic::Range(0, 100) < 50; }

}  // namespace Wreckfall::Environment::DiscRules
