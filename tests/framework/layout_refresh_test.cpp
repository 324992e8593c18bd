// The layout helpers when the screen changes shape mid-scene: safe areas are set again before the aligners
// inside them read their parents, an aligner whose component is long gone lays its rectangle out again,
// a failing expression still warns only once, and an object destroyed meanwhile is simply left out.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/layout_refresh.h"
#include "framework/ui/safe_area_setter.h"
#include "framework/ui/ui_aligner.h"
#include "layout_fixture.h"

namespace {

class LayoutRefreshTest : public wftest::LayoutTest {
 protected:
  // A canvas (1280 × 720 reference, match 0.5) holding a safe area holding a box whose width is half the
  // safe area's height and whose second expression never gives a number.
  engine::RectTransform* MakeBox() {
    engine::GameObject* canvas = Make(R"({"name": "Canvas", "components": [{"type": "Canvas"},
      {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
      "children": [{"name": "Safe", "components": [{"type": "RectTransform"}, {"type": "SafeAreaSetter"}],
        "children": [{"name": "Box", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]},
          {"type": "UIAligner", "width": "ph / 2", "height": "1 +* 2"}]}]}]})");
    RunFrames(2);
    return canvas->FindChild("Box", true)->GetComponent<engine::RectTransform>();
  }
  int Warnings(const std::string& needle) const {
    int n = 0;
    for (const auto& w : warnings) n += w.find(needle) != std::string::npos;
    return n;
  }
};

TEST_F(LayoutRefreshTest, ANewScreenShapeLaysTheBoxOutAgainInsideTheNewSafeArea) {
  engine::RectTransform* box = MakeBox();
  ASSERT_EQ(box->gameObject()->GetComponent<Vorlo::UIAligner>(), nullptr) << "the aligner removed itself";
  EXPECT_NEAR(box->sizeDelta.x, 360, 0.01f);
  EXPECT_EQ(box->sizeDelta.y, 10) << "the failing expression keeps the height";
  EXPECT_EQ(Warnings("1 +* 2"), 1);

  struct Case { int w, h; float notch; float width; };
  // Canvas height at match 0.5 is h / sqrt((w / 1280) (h / 720)); the notch comes off it in canvas units.
  for (Case c : {Case{720, 1280, 0, 640}, Case{720, 1280, 160, 640 - 80}, Case{1280, 720, 0, 360}}) {
    engine::Screen::SetResolution(c.w, c.h);
    Vorlo::SafeAreaSetter::SimulateSafeArea(
        engine::Rect{0, 0, static_cast<float>(c.w), static_cast<float>(c.h) - c.notch});
    RunFrames(2);
    EXPECT_NEAR(box->sizeDelta.x, c.width, 0.05f) << c.w << "x" << c.h << " notch " << c.notch;
    EXPECT_EQ(box->sizeDelta.y, 10);
  }
  EXPECT_EQ(Warnings("1 +* 2"), 1) << "one warning for the aligner, however often it runs";
}

TEST_F(LayoutRefreshTest, ADestroyedBoxDropsOutOfTheList) {
  engine::RectTransform* box = MakeBox();
  EXPECT_EQ(Vorlo::LayoutRefresh::Count(), 2);  // the safe area and the box
  engine::Destroy(box->gameObject());
  RunFrames(1);
  EXPECT_EQ(Vorlo::LayoutRefresh::Count(), 1);
  engine::Screen::SetResolution(720, 1280);
  RunFrames(2);  // runs what is left without the box
  EXPECT_EQ(Vorlo::LayoutRefresh::Count(), 1);
}

}  // namespace
