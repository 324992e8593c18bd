// The playing view at any screen shape: the camera keeps at least the world width a 16:9 landscape view
// shows (landscape sizes unchanged), the vehicle at the start is wholly on screen and under none of the
// start view's controls, the open prop or item panels or the tab bar, and turning the screen re-fits the size.
// With WF_SCREENSHOT_DIR set the start views are written out for looking at by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "camera/dismounting_camera.h"
#include "camera/vexo_camera_zoom.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "character/body.h"
#include "ui_screen_fixture.h"

using Wreckfall::Cinematography::DismountingCamera;
using Wreckfall::Cinematography::VexoCameraZoom;

namespace {

struct Shape {
  int w, h;
};

constexpr float kLandscape = 16.0f / 9.0f;

class ScreenShapeTest : public wftest::GameScreenTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void Configure(engine::EngineOptions&) override {
    screenWidth = GetParam().w;
    screenHeight = GetParam().h;
  }
  std::string Tag() const { return std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h); }

  static engine::Camera& cam() { return *engine::Camera::main(); }
  // The content's camera size: what a 16:9 view shows.
  static float LandscapeSize() { return DismountingCamera::instance()->originalOrthoSize; }
  static float WorldWidthInView() { return 2 * cam().orthographicSize * cam().aspect(); }

  // The vehicle and its rider as drawn, in screen pixels.
  static engine::Rect VehicleOnScreen() {
    std::vector<engine::GameObject*> roots;
    auto* v = Wreckfall::Character::VehicleManager::currentVechicle();
    if (v) roots.push_back(v->gameObject());
    if (v && v->body()) roots.push_back(v->body()->gameObject());
    engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (engine::GameObject* root : roots)
      for (auto* r : root->GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->sprite) continue;
        engine::Bounds b = r->bounds();
        for (engine::Vec2 corner : {b.min(), b.max()}) {
          engine::Vec3 s = cam().WorldToScreenPoint({corner, 0});
          lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
          hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
        }
      }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  static engine::Rect ScreenRectOf(engine::GameObject* g) {
    engine::UI::UpdateLayout();
    return g->GetComponent<engine::RectTransform>()->screenRect();
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  }
  static std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") to (" +
           std::to_string(int(r.xMax())) + ", " + std::to_string(int(r.yMax())) + ")";
  }
};

TEST_P(ScreenShapeTest, TheStartViewShowsTheLandscapeWidthAndTheWholeVehicleClearOfTheControls) {
  OpenScene("PlayingScene");
  RunSeconds(2);  // the camera settles on the rider
  MaybeScreenshot("shape_start_" + Tag() + ".png");

  float aspect = static_cast<float>(GetParam().w) / GetParam().h;
  float landscapeWidth = 2 * LandscapeSize() * kLandscape;
  EXPECT_GE(WorldWidthInView(), landscapeWidth * 0.999f) << "at least a 16:9 view's world width";
  if (aspect >= kLandscape)
    EXPECT_FLOAT_EQ(cam().orthographicSize, LandscapeSize()) << "landscape keeps the content's camera size";
  else
    EXPECT_NEAR(WorldWidthInView(), landscapeWidth, 0.01f) << "narrower screens widen to exactly that width";

  engine::Rect vehicle = VehicleOnScreen();
  ASSERT_GT(vehicle.width, 0) << "the vehicle is drawn";
  EXPECT_GE(vehicle.x, 0) << Describe(vehicle);
  EXPECT_GE(vehicle.y, 0) << Describe(vehicle);
  EXPECT_LE(vehicle.xMax(), GetParam().w) << Describe(vehicle);
  EXPECT_LE(vehicle.yMax(), GetParam().h) << Describe(vehicle);

  // Everything the start view draws over the world: the HUD's controls, the tab bar and the open panel.
  engine::GameObject* props = Widget("PopupPropSelect");
  ASSERT_NE(props, nullptr);
  engine::GameObject* panel = props->FindChild("contain");
  ASSERT_TRUE(panel && panel->activeInHierarchy()) << "the prop list is open as the scene starts";
  std::vector<std::pair<std::string, engine::GameObject*>> covers = {{"the open prop panel", panel}};
  for (const char* name : {"MeterFrame", "bt_start", "bt_prev_pose", "bt_next_pose", "ScoreBoard", "bt_home",
                           "bt_clear_props", "bt_props", "bt_kit", "bt_vehicle", "bt_character",
                           "SelectBackGroundButton"}) {
    engine::GameObject* g = Widget(name);
    ASSERT_NE(g, nullptr) << name << " is on screen";
    covers.emplace_back(name, g);
  }
  for (auto& [name, g] : covers) {
    engine::Rect r = ScreenRectOf(g);
    EXPECT_FALSE(Overlap(vehicle, r)) << name << " " << Describe(r) << " covers the vehicle " << Describe(vehicle);
  }
}

TEST_P(ScreenShapeTest, TurningTheScreenRefitsTheSizeAndTheZoomLimitsWiden) {
  OpenScene("PlayingScene");
  RunSeconds(1);
  float landscape = LandscapeSize();
  // Turned a quarter: the other shape of the same screen.
  engine::Screen::SetResolution(GetParam().h, GetParam().w);
  RunFrames(2);
  EXPECT_NEAR(WorldWidthInView(), 2 * std::max(landscape * kLandscape, landscape * cam().aspect()), 0.01f);

  // The wheel's limits are landscape sizes, widened the same way.
  for (int i = 0; i < 40; ++i) {
    engine::Input::InjectScroll({0, -1});
    RunFrames(1);
  }
  float widen = std::max(1.0f, kLandscape / cam().aspect());
  EXPECT_NEAR(cam().orthographicSize, VexoCameraZoom::zoomMaxSize * widen, 1e-3f) << "zoomed out to the limit";
  VexoCameraZoom::instance()->ResetZoom();
  EXPECT_NEAR(cam().orthographicSize, landscape * widen, 1e-3f) << "the reset size is widened too";
}

TEST_P(ScreenShapeTest, EveryOpenItemPanelClearsTheVehicle) {
  OpenScene("PlayingScene");
  RunSeconds(2);
  const engine::Rect vehicle = VehicleOnScreen();
  ASSERT_GT(vehicle.width, 0) << "the vehicle is drawn";
  struct Tab {
    const char *button, *panel;
  };
  for (Tab t : {Tab{"bt_kit", "UIKitTag"}, Tab{"bt_vehicle", "VehicleTag"}, Tab{"bt_character", "SkinTag"}}) {
    Tap(t.button);
    RunFrames(2);
    engine::GameObject* panel = Widget(t.panel);
    ASSERT_TRUE(panel && panel->activeInHierarchy()) << t.button << " opens " << t.panel;
    MaybeScreenshot(std::string("shape_") + t.panel + "_" + Tag() + ".png");
    engine::Rect r = ScreenRectOf(panel);
    EXPECT_FALSE(Overlap(vehicle, r)) << t.panel << " " << Describe(r) << " covers the vehicle " << Describe(vehicle);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeTest,
                         ::testing::Values(Shape{1280, 720}, Shape{720, 1280}, Shape{1080, 2400}, Shape{2560, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
