// Screen-space drawing for overlays (the UI): triangles in screen pixels, drawn after the world, in
// layerOrder (equal orders keep their submission order).
//
// Screen space is the render output in pixels with the origin at the lower-left corner and y up — the same
// space as Input positions. Texture coordinates run 0..1 with (0, 0) at the texture's lower-left corner.
#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace engine {

class Texture;

struct Vertex2D {
  Vec2 pos;
  Color color;
  Vec2 uv;
};

// Queues geometry for this frame's screen pass. texture: nullptr draws plain colour. indices: triangles
// (three per triangle) into vertices; with indices == nullptr every three vertices make a triangle.
// clip: when given, pixels outside that screen rectangle are not drawn (scroll views).
// The data is copied; the texture must stay alive until the frame has been drawn.
void SubmitScreenGeometry(const Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                          int indexCount, int layerOrder, const Rect* clip = nullptr);

// Raised once per rendered frame after the world is drawn and before the screen list is drawn. Overlays
// should submit from here: it is the latest moment that still shows in the frame, and frames drawn on demand
// (a screenshot of a headless run that skips drawing) raise it too. Geometry queued on frames that are not
// drawn is dropped at the end of the frame.
Signal<>& ScreenPass();

}  // namespace engine
