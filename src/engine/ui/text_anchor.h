// Nine anchor points of a box, shared by text alignment and layout groups.
#pragma once
#include "engine/core/math.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// (0, 0) lower-left … (1, 1) upper-right.
inline Vec2 AnchorPoint(TextAnchor a) {
  int i = static_cast<int>(a);
  if (i < 0 || i > 8) i = 0;
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
