// Looking around before a run: drag the view with one finger or the mouse, zoom with the wheel or a pinch,
// within the limits the map sets and the sizes 7 to 20 (landscape terms: widened on narrower screens,
// camera/view_shape.h). A press that lands while the following camera sits on its target suspends the
// following (DismountingCamera::BlockCameraFollow).
//
// Template fields: "MouseZoomSpeed", "TouchZoomSpeed", "scrollZoomSpeed", "cameraDragSpeed".
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class Camera;
}

namespace Wreckfall::Cinematography {

class VexoCameraZoom : public engine::Component {
 public:
  WF_COMPONENT_NAME(VexoCameraZoom)
  static constexpr float zoomMinSize = 7;
  static constexpr float zoomMaxSize = 20;
  // The wheel reads as an axis of a tenth per notch, so scrollZoomSpeed 5 is half a unit of size per notch.
  static constexpr float kScrollAxisPerNotch = 0.1f;

  static VexoCameraZoom* instance();
  // Manual drag and zoom allowed: set on by the run's reset, off by the push.
  static bool canControlCamera();
  static void SetCanControlCamera(bool on);
  // Exactly one pointer is down (a touch, or the mouse button) and it is not over a screen control.
  static bool isClickOutUI();

  float originalZoom = 7;
  float MouseZoomSpeed = 15;  // kept for templates; no operation reads it
  float TouchZoomSpeed = 0.005f;
  float scrollZoomSpeed = 5;
  engine::Weak<engine::Camera> cam;
  engine::Vec2 lastMousePosition{};
  float cameraDragSpeed = 2;
  float _currentZoom = 7;
  bool inMobile = false;
  engine::Vec2 limitCameraX{-1000, 1000};
  engine::Vec2 limitCameraY{-1000, 1000};
  bool clickMouseDownOutUI = false;

  // Back to the size the camera had when this component was created (the wheel's size is kept).
  void ResetZoom();
  void ExtendToMax();

  void Awake() override;
  void Update() override;
  void Serialize(engine::Archive& archive) override;

 private:
  void Drag(engine::Camera& camera);
  void Pinch(engine::Camera& camera);
};

}  // namespace Wreckfall::Cinematography
