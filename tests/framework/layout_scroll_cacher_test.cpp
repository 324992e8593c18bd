// ScrollingPositionCacher: a list opens at its top the first time and where it was left afterwards, also
// in a new scene, and lists of the same name share the place.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "framework/ui/scrolling_position_cacher.h"
#include "layout_fixture.h"

namespace {

class ScrollCacherTest : public wftest::LayoutTest {
 protected:
  // A 400-unit-tall view over a 1200-unit-tall list.
  engine::ScrollRect* OpenList(const char* name = "ItemList") {
    engine::GameObject* canvas = Make(std::string(R"({"name": "Popup", "components": [{"type": "Canvas"},
      {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
      "children": [{"name": ")") + name + R"(", "components": [{"type": "RectTransform", "sizeDelta": [300, 400]},
          {"type": "ScrollRect", "content": ")" + name + R"(/Content", "inertia": false}, {"type": "ScrollingPositionCacher"}],
        "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
          "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1200]}]}]}]})");
    engine::UI::UpdateLayout();
    RunFrames(2);
    return canvas->FindChild(name)->GetComponent<engine::ScrollRect>();
  }
  static void Close(engine::ScrollRect* list) {
    engine::GameObject* popup = list->transform().root()->gameObject();
    popup->SetActive(false);
    engine::Destroy(popup);
  }
};

TEST_F(ScrollCacherTest, FirstOpenShowsTheTopAndAReopenShowsWhereItWasLeft) {
  engine::ScrollRect* list = OpenList();
  EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 1e-3);
  list->SetVerticalNormalizedPosition(0.25f);  // as a drag would leave it
  engine::UI::UpdateLayout();
  Close(list);
  RunFrames(1);
  EXPECT_NEAR(Vorlo::ScrollingPositionCacher::vPs()["ItemList"], 0.25f, 1e-3);

  list = OpenList();
  EXPECT_NEAR(list->verticalNormalizedPosition(), 0.25f, 1e-3);
  Close(list);

  // Across a scene change, and shared by a list of the same name.
  ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
  RunFrames(2);
  EXPECT_NEAR(OpenList()->verticalNormalizedPosition(), 0.25f, 1e-3);
  EXPECT_NEAR(OpenList("OtherList")->verticalNormalizedPosition(), 1, 1e-3);
}

TEST_F(ScrollCacherTest, AForgottenPlaceReadsAsTheTop) {
  Vorlo::ScrollingPositionCacher::vPs()["ItemList"] = std::nanf("");
  EXPECT_NEAR(OpenList()->verticalNormalizedPosition(), 1, 1e-3);
  EXPECT_EQ(Vorlo::ScrollingPositionCacher::vPs()["ItemList"], 1);
}

}  // namespace
