// SafeAreaSetter on a tall phone with a notch at the top and a gesture bar at the bottom.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "framework/ui/safe_area_setter.h"
#include "framework/utilities/rect_transform_utility.h"
#include "layout_fixture.h"

namespace {

namespace RTU = Vorlo::RectTransformUtility;

// Uses a tall 1080 × 2400 screen with a landscape reference resolution, so the canvas scale is not
// 1 and a missing conversion from pixels to canvas units would show.
class SafeAreaTest : public wftest::LayoutTest {
 protected:
  // The size has to be set before AfterInit, which hands these two fields to the headless screen.
  void Configure(engine::EngineOptions& o) override {
    screenWidth = 1080;
    screenHeight = 2400;
    LayoutTest::Configure(o);
  }
  // The flags are pasted into the setter's JSON. The rectangle starts at 300 × 300, so a setter
  // that did nothing is easy to recognise; passing false for scaler leaves the CanvasScaler out.
  engine::RectTransform* MakeSafe(const std::string& flags, bool scaler = true) {
    std::string scalerJson = scaler ? R"(, {"type": "CanvasScaler", "uiScaleMode": 1,
        "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5})" : "";
    engine::GameObject* canvas = Make(R"({"name": "Canvas", "components": [{"type": "Canvas"})" + scalerJson + R"(],
      "children": [{"name": "Safe", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
        {"type": "SafeAreaSetter", )" + flags + "}]}]}");
    return canvas->FindChild("Safe")->GetComponent<engine::RectTransform>();
  }
  // Canvas units per... the scaler's pixels per canvas unit at 1080 × 2400 with 1280 × 720 and match 0.5.
  const float b = std::sqrt((1080.0f / 1280) * (2400.0f / 720));
};

TEST_F(SafeAreaTest, PullsTheChosenEdgesInByTheInsets) {
  // 130 px notch at the top, 60 px gesture bar at the bottom, 40 px rounded corner on the left.
  Vorlo::SafeAreaSetter::SimulateSafeArea(engine::Rect{40, 60, 1040, 2400 - 60 - 130});
  struct Case {
    const char* flags;
    float left, right, top, bottom;
  } cases[] = {
      {R"("top": true, "bottom": true, "left": true, "right": true)", 40 / b, 0, 130 / b, 60 / b},
      {R"("top": true, "bottom": false, "left": false, "right": false)", 0, 0, 130 / b, 0},
      {R"("top": false, "bottom": false, "left": false, "right": false)", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    engine::RectTransform* r = MakeSafe(c.flags);
    // The anchors are stretched over the parent even when all four flags are false: the 300 × 300
    // box is then replaced by a full rectangle with no insets.
    EXPECT_EQ(r->anchorMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(r->anchorMax, (engine::Vec2{1, 1}));
    EXPECT_NEAR(RTU::GetLeft(r), c.left, 1e-3);
    EXPECT_NEAR(RTU::GetRight(r), c.right, 1e-3);
    EXPECT_NEAR(RTU::GetTop(r), c.top, 1e-3);
    EXPECT_NEAR(RTU::GetBottom(r), c.bottom, 1e-3);
  }
}

TEST_F(SafeAreaTest, TheLaidOutRectangleStaysOffTheNotchOnScreen) {
  Vorlo::SafeAreaSetter::SimulateSafeArea(engine::Rect{0, 60, 1080, 2400 - 60 - 130});
  engine::RectTransform* r = MakeSafe(R"("top": true, "bottom": true)");
  engine::UI::UpdateLayout();
  // The screen rectangle is measured from the bottom: y is the 60 px bar, and the upper edge is 60
  // + 2210 = 2270, which is 130 below the top. Here the result is in pixels, so no division by b
  // is needed.
  engine::Rect s = r->screenRect();
  EXPECT_NEAR(s.y, 60, 0.5);
  EXPECT_NEAR(s.y + s.height, 2400 - 130, 0.5);
  EXPECT_NEAR(s.width, 1080, 0.5);
}

TEST_F(SafeAreaTest, WithoutAScalerItSaysSoAndLeavesTheRectangle) {
  // Must be alive before MakeSafe, because the message is written while the object is being
  // created. Its destructor switches the info lines off again.
  wftest::InfoLinesOn info;
  engine::RectTransform* r = MakeSafe(R"("top": true)", false);
  EXPECT_TRUE(Logged("SafeAreaSetter was unable to find CanvasScaler."));
  EXPECT_EQ(r->sizeDelta, (engine::Vec2{300, 300}));
}

}  // namespace
