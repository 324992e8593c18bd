// What the last rendered frame cost: draw calls (one per run of the same texture), triangles, renderers
// drawn, texture uploads.
#pragma once

namespace engine {
struct RenderStats;
namespace Render {
int lastDrawCalls();
int lastTriangles();
int lastRenderersDrawn();
int lastTextureUploads();
// Frames drawn to the screen target since the process began.
int framesDrawn();
}  // namespace Render
}  // namespace engine
