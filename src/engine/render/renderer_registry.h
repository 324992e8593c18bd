// Render-internal: every live renderer and camera, for the frame to walk.
#pragma once
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class Camera;

struct RendererRegistry {
  static std::vector<Renderer*>& All();
  static void Add(Renderer* r);
  static void Remove(Renderer* r);
  static std::vector<Camera*>& Cameras();  // creation order
};

}  // namespace engine
