// Clips the drawing and pointer hits of everything below this rectangle to it (scroll view viewports).
// Clipping is by the rectangle's screen bounding box.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace engine {

class RectMask2D : public Component {
 public:
  WF_COMPONENT_NAME(RectMask2D)
};

}  // namespace engine
