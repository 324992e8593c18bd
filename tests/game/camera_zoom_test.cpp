// Looking around before a run: drag within the map's limits, never from a screen control, and zoom
// between 7 and 20.
#include <gtest/gtest.h>

#include "camera/dismounting_camera.h"
#include "camera/vexo_camera_zoom.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui_fixture.h"

using engine::Vec2;
using Wreckfall::Cinematography::DismountingCamera;
using Wreckfall::Cinematography::VexoCameraZoom;

namespace {

class ZoomTest : public wftest::UITest {
 protected:
  void AfterInit() override {
    // A 16:9 screen: the sizes 7 to 20 are landscape sizes (narrower screens widen them, screen_shapes_test).
    screenWidth = 960;
    screenHeight = 540;
    UITest::AfterInit();
    auto* g = engine::GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->transform().SetPosition(engine::Vec3(0, 0, -10));
    cam = g->AddComponent<engine::Camera>();
    cam->orthographicSize = 10;
    zoom = g->AddComponent<VexoCameraZoom>();
    // The x limits are uneven, so a clamp that mixed up the two ends or the two axes would give a
    // different corner.
    zoom->limitCameraX = {-2, 3};
    zoom->limitCameraY = {-1, 1};
    RunFrames(1);
  }
  // Presses at from, moves to `to` in steps, keeps holding.
  void DragTo(Vec2 from, Vec2 to, int steps = 10) {
    // The press gets a frame of its own, so that the control under it and the drag's starting
    // point are settled before the finger moves.
    engine::Input::InjectPointerDown(from);
    RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      engine::Input::InjectPointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
      RunFrames(1);
    }
  }
  void Release(Vec2 at) {
    engine::Input::InjectPointerUp(at);
    RunFrames(2);
  }
  // Each call runs its own frame, so the size is clamped between calls and an overshoot is not
  // carried into the next one.
  void Scroll(float notches) {
    engine::Input::InjectScroll({0, notches});
    RunFrames(1);
  }
  Vec2 CameraXY() const { return cam->transform().position().xy(); }
  engine::Camera* cam = nullptr;
  VexoCameraZoom* zoom = nullptr;
};

TEST_F(ZoomTest, DraggingMovesTheViewAgainstTheFingerWithinTheLimits) {
  DragTo({400, 300}, {380, 310});
  Vec2 p = CameraXY();
  EXPECT_GT(p.x, 0) << "dragging left moves the camera right";
  EXPECT_LT(p.y, 0) << "dragging up moves the camera down";
  // Ten steps of 2 pixels add up to 20, which gives 0.44 units, well inside the limit of 3, so
  // this measures the speed and not the clamp.
  EXPECT_NEAR(p.x, 20 * 2.0f / 90, 1e-3f) << "2 units per pixel per second of frame time";
  Release({380, 310});

  // Unclamped, 700 pixels left and 400 up would move the view about 15.6 and 8.9 units, far past
  // both limits.
  DragTo({700, 100}, {0, 500}, 30);
  EXPECT_EQ(CameraXY(), Vec2(3, -1)) << "clamped to the map's limits";
  Release({0, 500});
  DragTo({0, 500}, {800, 0}, 30);
  EXPECT_EQ(CameraXY(), Vec2(-2, 1));
  EXPECT_FLOAT_EQ(cam->transform().position().z, -10);
}

TEST_F(ZoomTest, DragThatStartsOnAScreenControlNeverMovesTheCamera) {
  // The canvas matches the screen, so the centre (480, 270) plus the offset (-80, 30) puts the
  // button on the press point. It covers x 350 to 450, and the drag ends well outside it.
  auto* canvas = MakeCanvas({960, 540});
  // Centred on the press point (400, 300) of the 960 x 540 screen.
  MakeImage(canvas->gameObject(), "bt_push", {0.5f, 0.5f}, {-80, 30}, {100, 100}, engine::Color::White());
  engine::UI::UpdateLayout();
  DragTo({400, 300}, {100, 300});
  EXPECT_EQ(CameraXY(), Vec2(0, 0)) << "even after the finger left the button";
  Release({100, 300});
  DragTo({100, 300}, {50, 300});
  EXPECT_GT(CameraXY().x, 0) << "a press beside the control drags";
}

TEST_F(ZoomTest, TheWheelOverAScreenControlScrollsTheControlNotTheCamera) {
  auto* canvas = MakeCanvas();
  MakeImage(canvas->gameObject(), "propList", {0.5f, 0.5f}, {0, 0}, {200, 200}, engine::Color::White());
  engine::UI::UpdateLayout();
  engine::Input::InjectPointerMove({400, 300});  // hovering over the list
  // The pointer's new place gets a frame before the wheel turns, so that the scroll is judged by
  // what lies under it now.
  RunFrames(1);
  Scroll(4);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 10);
  engine::Input::InjectPointerMove({40, 40});  // over the map
  RunFrames(1);
  Scroll(4);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 8);
}

TEST_F(ZoomTest, NothingMovesWhileControlIsOff) {
  VexoCameraZoom::SetCanControlCamera(false);
  DragTo({400, 300}, {300, 300});
  Scroll(3);
  EXPECT_EQ(CameraXY(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(cam->orthographicSize, 10);
}

TEST_F(ZoomTest, WheelZoomIsClampedAndResetKeepsTheWheelsOwnSize) {
  // The sizes run 10, 9, then 7 (9 - 50 clamped), 20 (7 + 50 clamped) and 18. The reset puts the
  // camera back to 10 but leaves the wheel's 18 alone, so two more notches give 17, not 9.
  Scroll(2);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 9) << "half a unit per notch";
  Scroll(100);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7);
  Scroll(-100);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 20);
  Scroll(4);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 18);
  zoom->ResetZoom();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 10);
  Scroll(2);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 17) << "the wheel goes on from the size it last set";
}

TEST_F(ZoomTest, TwoFingersPinchOnTouchScreensAndNeverDrag) {
  zoom->inMobile = true;
  engine::Input::InjectTouchDown(1, {300, 300});
  engine::Input::InjectTouchDown(2, {500, 300});
  // This frame records the starting distance of 200 pixels, against which the next one measures
  // the pinch.
  RunFrames(1);
  engine::Input::InjectTouchMove(1, {250, 300});
  engine::Input::InjectTouchMove(2, {550, 300});
  RunFrames(1);
  EXPECT_NEAR(cam->orthographicSize, 10 - 100 * 0.005f, 1e-4f) << "spreading the fingers zooms in";
  // The distance goes from 300 to 100, so the size grows by 200 × 0.005 = 1, to 10.5. Both fingers
  // also rise 20 pixels, which would shift the view if a pinch counted as a drag.
  engine::Input::InjectTouchMove(1, {350, 320});
  engine::Input::InjectTouchMove(2, {450, 320});
  RunFrames(1);
  EXPECT_NEAR(cam->orthographicSize, 9.5f + 200 * 0.005f, 1e-4f);
  EXPECT_EQ(CameraXY(), Vec2(0, 0)) << "two fingers do not drag";
}

TEST_F(ZoomTest, SizesSetFromOutsideAreBroughtIntoRange) {
  // The size is written straight to the camera, past the wheel and pinch code, so the clamp has to
  // run on frames without input as well.
  cam->orthographicSize = 3;
  RunFrames(1);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7);
  cam->orthographicSize = 25;
  RunFrames(1);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 20);
}

TEST_F(ZoomTest, APressSuspendsFollowingOnlyWhenTheCameraSitsOnItsTarget) {
  auto* follow = cam->gameObject()->AddComponent<DismountingCamera>();
  auto* body = engine::GameObject::Create("vertebra_2");
  body->transform().SetPosition(engine::Vec3(20, 0, 0));
  follow->SetFollowee(&body->transform());
  RunFrames(1);
  // The drag starts and ends at the same point, so it is a bare press: what it does to following
  // cannot come from moving the view.
  DragTo({400, 300}, {400, 300}, 1);
  EXPECT_FALSE(follow->vexoBlockCamera) << "far from its target: the press does not stop it";
  Release({400, 300});
  // This gives the camera time to glide the 20 units to its target, after which the same press
  // does suspend following.
  RunSeconds(1.5);
  DragTo({400, 300}, {400, 300}, 1);
  EXPECT_TRUE(follow->vexoBlockCamera);
}

}  // namespace
