// The laid-out UI of one moment (internal): every visible rectangle in draw order, with what drawing and
// pointer tests need. Built by the layout pass at the start of the frame and again before drawing.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/affine.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

struct UIElement {
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;   // enabled graphic on the object, if any
  Rect localRect;               // the rectangle in its own space
  UIAffine toScreen;
  int clip = -1;                // index into UIFrame::clips
  float pixelScale = 1;
  int layer = 0;                // draw-list layer
};

struct UIFrame {
  std::vector<UIElement> elements;  // draw order: bottom first
  std::vector<Rect> clips;          // screen rects
  uint64_t builtAtFrame = 0;
};

UIFrame& CurrentUIFrame();
// The layout pass: lays out every canvas from the current screen size and rebuilds the frame.
void BuildUIFrame();

// Draw-list layers: world-space canvases below every overlay.
constexpr int kWorldCanvasLayerBase = -10000000;

}  // namespace engine
