#include "camera/view_shape.h"

#include <cmath>

#include "engine/render/camera.h"

namespace Wreckfall::Cinematography::ViewShape {

float SizeFactor(float aspect) {
  // A degenerate output (minimised window, zero height) keeps the landscape size.
  if (!(aspect > 0) || !std::isfinite(aspect)) return 1;
  return aspect < kLandscapeAspect ? kLandscapeAspect / aspect : 1;
}

float Fitted(float landscapeSize, float aspect) { return landscapeSize * SizeFactor(aspect); }

float Fitted(float landscapeSize, const engine::Camera& camera) { return Fitted(landscapeSize, camera.aspect()); }

}  // namespace Wreckfall::Cinematography::ViewShape
