/*
 * Turns pointer, wheel and two-finger input into camera movement and size, one pass per frame
 * while manual control is allowed. Update first handles the drag, then the wheel or the pinch
 * depending on the device, then clamps the size and reports a change to the replay recorder. The
 * wheel works on a size in landscape terms that is fitted to the screen afterwards, while the
 * pinch changes the camera's real size directly. The live instance and the control flag sit in
 * process-wide state that the engine's reset restores.
 */
#include "camera/vexo_camera_zoom.h"

#include "camera/dismounting_camera.h"
#include "camera/view_shape.h"
#include "engine/core/archive.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "replay/replay_recorder.h"

namespace Wreckfall::Cinematography {
namespace {
struct ZoomState {
  engine::Weak<VexoCameraZoom> instance;
  bool canControl = true;
};
ZoomState& State() {
  static ZoomState s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = ZoomState{}; }), true);
  (void)registered;
  return s;
}

// The primary pointer: the first touch (the mouse is touch 0 while its button is held), else the mouse.
bool PressBegan() {
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
  return engine::Input::GetMouseButtonDown(0);
}
bool PressHeld() { return engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0); }
engine::Vec2 PointerPosition() {
  return engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
}
}  // namespace

// An instance already marked for destruction counts as absent, so a new one can register in Awake
// before the old one is gone.
VexoCameraZoom* VexoCameraZoom::instance() {
  VexoCameraZoom* z = State().instance.get();
  return z && !z->destroyRequested() ? z : nullptr;
}
bool VexoCameraZoom::canControlCamera() { return State().canControl; }
void VexoCameraZoom::SetCanControlCamera(bool on) { State().canControl = on; }

bool VexoCameraZoom::isClickOutUI() {
  // One rule for touch screens and the desktop: the mouse is the first touch while its button is held.
  if (engine::Input::touchCount() != 1) return false;
  // A full-screen ad covers the map: dragging on its card does not move the camera behind it.
  if (engine::AdSdk::fullScreenAdShowing()) return false;
  return !engine::EventSystem::IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

void VexoCameraZoom::Awake() {
  // A duplicate removes its whole game object and leaves before touching the shared state, so the
  // first instance stays registered.
  if (VexoCameraZoom* other = instance(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  State().instance = this;
  cam = engine::Camera::main();
  // The camera's size at this moment is taken as a landscape size; ResetZoom later fits it to the
  // screen.
  if (engine::Camera* c = cam.get()) originalZoom = _currentZoom = c->orthographicSize;
  inMobile = engine::Device::isMobile();
}

void VexoCameraZoom::Update() {
  if (!canControlCamera()) return;
  if (!cam) cam = engine::Camera::main();
  engine::Camera* c = cam.get();
  if (!c) return;
  // Done before sizeBefore is read, so a size change made in this call is not reported as a zoom.
  if (DismountingCamera* follow = DismountingCamera::instance()) follow->RefitToScreenShape();
  const float sizeBefore = c->orthographicSize;
  Drag(*c);
  // Placed after Drag, so a press is still noted while an ad shows, but neither wheel nor pinch
  // acts.
  if (engine::AdSdk::fullScreenAdShowing()) return;
  if (!inMobile) {
    // Over a screen control the wheel belongs to it (a scrolling list), not to the camera.
    float axis = engine::EventSystem::IsPointerOverUI(engine::Input::mousePosition())
                     ? 0
                     : engine::Input::mouseScrollDelta().y * kScrollAxisPerNotch * scrollZoomSpeed;
    if (axis != 0) {
      // Scrolling up shrinks the size, which zooms in: one notch gives 1 * 0.1 * 5 = 0.5, so 10
      // becomes 9.5. The clamp is in landscape terms; on a 4:3 screen the fitted size is then 9.5
      // * 1.333, about 12.67.
      _currentZoom = engine::Mathf::Clamp(_currentZoom - axis, zoomMinSize, zoomMaxSize);
      c->orthographicSize = ViewShape::Fitted(_currentZoom, *c);
    }
  } else if (engine::Input::touchCount() == 2) {
    Pinch(*c);
  }
  // Also catches sizes set elsewhere or left from another screen shape. The bounds are 7 to 20 at
  // 16:9 and about 9.33 to 26.67 at 4:3.
  c->orthographicSize = engine::Mathf::Clamp(c->orthographicSize, ViewShape::Fitted(zoomMinSize, *c),
                                             ViewShape::Fitted(zoomMaxSize, *c));
  if (c->orthographicSize != sizeBefore) Replay::Recorder::CameraZoomed(c->orthographicSize);
}

void VexoCameraZoom::Drag(engine::Camera& c) {
  if (PressBegan()) {
    lastMousePosition = PointerPosition();
    if (DismountingCamera* follow = DismountingCamera::instance()) follow->BlockCameraFollow();
    Replay::Recorder::CameraPressed();
    // Decided once per press: a drag that began on a screen control does not move the camera even
    // after the pointer leaves it.
    clickMouseDownOutUI = isClickOutUI();
    return;
  }
  if (!PressHeld() || !clickMouseDownOutUI || !isClickOutUI()) return;
  engine::Vec2 pointer = PointerPosition();
  engine::Transform& t = c.transform();
  engine::Vec3 p = t.position();
  // Old minus new position moves the camera against the pointer, so the scene appears to follow
  // the finger. Moving 50 to the right at speed 2 with a frame of 0.02 s shifts the camera 2 units
  // left.
  engine::Vec2 move = (lastMousePosition - pointer) * (cameraDragSpeed * engine::Time::deltaTime());
  p.x = engine::Mathf::Clamp(p.x + move.x, limitCameraX.x, limitCameraX.y);
  p.y = engine::Mathf::Clamp(p.y + move.y, limitCameraY.x, limitCameraY.y);
  t.SetPosition(p);
  Replay::Recorder::CameraMoved(p.xy());
  lastMousePosition = pointer;
}

void VexoCameraZoom::Pinch(engine::Camera& c) {
  engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
  // Subtracting each touch's delta gives last frame's finger distance, so no state is kept between
  // frames. Fingers closing from 300 to 200 add 100 * 0.005 = 0.5, times the screen factor, and
  // the view widens.
  float before = engine::Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  float now = engine::Vec2::Distance(a.position, b.position);
  float widen = ViewShape::SizeFactor(c.aspect());
  c.orthographicSize = engine::Mathf::Clamp(c.orthographicSize + (before - now) * TouchZoomSpeed * widen,
                                            zoomMinSize * widen, zoomMaxSize * widen);
}

void VexoCameraZoom::ResetZoom() {
  // _currentZoom is untouched, so the next wheel notch continues from the wheel's own size, not
  // from this one.
  if (engine::Camera* c = cam.get()) c->orthographicSize = ViewShape::Fitted(originalZoom, *c);
}

void VexoCameraZoom::ExtendToMax() {
  if (engine::Camera* c = cam.get()) c->orthographicSize = ViewShape::Fitted(zoomMaxSize, *c);
}

void VexoCameraZoom::Serialize(engine::Archive& a) {
  a.Field("MouseZoomSpeed", MouseZoomSpeed);
  a.Field("TouchZoomSpeed", TouchZoomSpeed);
  a.Field("scrollZoomSpeed", scrollZoomSpeed);
  a.Field("cameraDragSpeed", cameraDragSpeed);
}

WF_REGISTER_COMPONENT(VexoCameraZoom);

}  // namespace Wreckfall::Cinematography
