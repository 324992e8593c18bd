// The UI test screen from content, as a player would use it: find widgets by name, press them with
// injected input, see the filled bar and scroll the grid.
#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class UISceneTest : public wftest::UITest {
 protected:
  void AfterInit() override {
    screenWidth = 1280;
    screenHeight = 720;
    UITest::AfterInit();
    const Template* t = Templates::Load("Tests/UIScene");
    ASSERT_TRUE(t);
    root = Instantiate(*t);
    RunFrames(1);
  }
  Vec2 CenterOf(const char* name) { return root->FindChild(name)->GetComponent<RectTransform>()->screenRect().center(); }
  GameObject* root = nullptr;
};

TEST_F(UISceneTest, TheScreenLoadsWithEveryWidgetWired) {
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  for (const char* name : {"bt_play", "txt_play", "forceSlider", "scrollRect", "Content", "item11"})
    EXPECT_NE(root->FindChild(name), nullptr) << name;
  EXPECT_NE(root->FindChild("bt_play")->GetComponent<Image>()->sprite(), nullptr);
  EXPECT_EQ(root->FindChild("scrollRect")->GetComponent<ScrollRect>()->contentRect(),
            root->FindChild("Content")->GetComponent<RectTransform>());
}

TEST_F(UISceneTest, PlayButtonAndGridItemsTakeClicks) {
  int play = 0, item = -1;
  root->FindChild("bt_play")->GetComponent<Button>()->onClick.AddListener([&] { ++play; });
  for (int i = 0; i < 12; ++i)
    root->FindChild("item" + std::to_string(i))->GetComponent<Button>()->onClick.AddListener([&item, i] { item = i; });
  Click(CenterOf("txt_play"));  // the label does not catch the pointer; the button under it does
  EXPECT_EQ(play, 1);
  Click(CenterOf("item4"));
  EXPECT_EQ(item, 4);
  EXPECT_FALSE(EventSystem::IsPointerOverUI({5, 5}));  // the background is no raycast target
}

TEST_F(UISceneTest, TheBarShowsSixtyPercentAndTheGridScrolls) {
  auto f = Draw();
  Rect bar = root->FindChild("forceSlider")->GetComponent<RectTransform>()->screenRect();
  int red = 0;
  int y = static_cast<int>(bar.yMin()) + 2;  // below the "60%" label
  for (int x = static_cast<int>(bar.xMin()); x < static_cast<int>(bar.xMax()); ++x)
    red += wftest::IsColor(f.At(x, y), {224, 72, 58, 255}, 12);
  EXPECT_NEAR(red, 0.6f * bar.width, 3);

  // Four rows of 132 in a 480 view: the wheel runs it down to the bottom.
  auto* scroll = root->FindChild("scrollRect")->GetComponent<ScrollRect>();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
  Input::InjectPointerMove(CenterOf("scrollRect"));
  for (int i = 0; i < 20; ++i) {
    Input::InjectScroll({0, -1});
    RunFrames(1);
  }
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(CenterOf("item10")));
}

}  // namespace
