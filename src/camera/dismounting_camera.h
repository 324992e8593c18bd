// The run's following camera: eases toward the body's centre part (a little above it) and back to the
// size it started with. A press that lands while the camera sits on its target suspends the following
// until the camera is released again. Sizes here are in landscape terms; the camera's real size is widened
// for narrower screens (camera/view_shape.h), and re-fitted when the screen changes shape.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "framework/utilities/u_behavior.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace Wreckfall::Cinematography {

class DismountingCamera : public Vorlo::UBehavior<DismountingCamera> {
 public:
  WF_COMPONENT_NAME(DismountingCamera)
  static constexpr float kSmoothTime = 0.1f;
  // How far from the view's centre the followed part may trail, as a share of the half-height (up and
  // down) or half-width. The smoothing alone lags by speed × smoothing time, which at a blast's or a long
  // fall's speed is more than half a screen.
  static constexpr float kKeepInView = 0.7f;

  float originalOrthoSize = 7;
  float holdingOrthoSize = 7;
  float originalZ = -10;
  engine::Vec3 holdingPos{};
  engine::Camera* camera = nullptr;
  bool vexoBlockCamera = false;
  engine::Weak<engine::GameObject> followee;  // the followed transform's object
  bool beingHold = false;
  bool posAdjusting = true;
  bool orthoAdjusting = true;
  engine::Vec3 virtualVector{};

  void SetFollowee(engine::Transform* t);
  void ReleaseCamera();
  void HoldCamera(engine::Vec2 position, float orthographicSize);
  void BlockCameraFollow();
  engine::Vec3 GetDesignatedPosition() const;
  float GetDesignatedOrthoSize() const;
  // A short shake on top of the following that fades out over the seconds (blasts); a new request
  // replaces one that is weaker or nearly over. Ignored while the player has switched shaking off.
  void Shake(float seconds, float strength);
  bool shaking() const { return shakeLeft_ > 0; }
  // What the shake adds to the camera's position this frame (none while the player has shaking off).
  engine::Vec2 shakeOffset() const { return shakeOffset_; }
  // After the screen turned or was resized: rescales the camera's size so it keeps its landscape-terms
  // value. Whoever reads the size first in a frame calls it (the zoom before clamping, then the following).
  void RefitToScreenShape();

  void Start() override;
  void LateUpdate() override;

 private:
  void ApplyShake();
  engine::Vec3 KeepFolloweeInView(engine::Vec3 next, engine::Vec3 here);
  // The trail allowed this frame on each axis: the leash, or more while the camera is still coming in from
  // farther away (a reset, a release after looking around), so that approach stays a glide.
  engine::Vec2 allowedTrail_{};
  bool trailFromHere_ = true;
  float shapeFactor_ = 1;  // the widening the camera's size carried last frame
  float shakeLeft_ = 0, shakeSeconds_ = 0, shakeStrength_ = 0;
  engine::Vec2 shakeOffset_{};
};

}  // namespace Wreckfall::Cinematography
