// Render-internal: a polyline as a strip of quads with mitred joints, one width and colour per point.
#pragma once
#include <vector>

#include "engine/render/draw_context.h"

namespace engine {

void DrawPolyline(DrawContext& ctx, const std::vector<Vec2>& points, const std::vector<float>& widths,
                  const std::vector<Color>& colors, bool loop);

}  // namespace engine
