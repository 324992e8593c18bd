// Any screen shape: the playing view shows at least the world width a 16:9 landscape view shows at the
// same camera size. Sizes are set in landscape terms (content, the zoom limits, the wheel); on a narrower
// screen (a portrait phone, a 4:3 tablet) the camera's real size grows so the course ahead and the whole
// vehicle stay in sight at the sides. At 16:9 and wider the real size is the landscape one.
#pragma once

namespace engine {
class Camera;
}

namespace Wreckfall::Cinematography::ViewShape {

inline constexpr float kLandscapeAspect = 16.0f / 9.0f;

// The factor a landscape size is widened by at this aspect (width / height): 1 at 16:9 and wider.
float SizeFactor(float aspect);
// The real camera size for a size in landscape terms, at this aspect.
float Fitted(float landscapeSize, float aspect);
// The same for the camera's own output.
float Fitted(float landscapeSize, const engine::Camera& camera);

}  // namespace Wreckfall::Cinematography::ViewShape
