// Ear clipping of a terrain outline authored clockwise (x right, y up). Each pass clips at most one
// ear; a pass that finds none produces nothing, so outlines that are not simple or run the wrong way
// keep only the triangles found. Collinear corners count as ears (their degenerate triangle is kept).
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace Wreckfall::Environment {

// Triangle corner indices, three per triangle, in the order the ears were clipped.
std::vector<int> ClipEars(const std::vector<engine::Vec3>& corners);

// x strictly inside triangle (a, b, c); points on an edge or a corner are not inside.
bool IsInside(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 x);

}  // namespace Wreckfall::Environment
