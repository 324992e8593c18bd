// Pointer routing through injected input: clicks reach exactly the widget under them on any screen,
// the topmost widget wins, pointer-over-UI, press/release triggers, drags and the wheel in scroll views.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class UIEventTest : public wftest::UITest {
 protected:
  Button* MakeButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, int* clicks) {
    Image* img = MakeImage(parent, name, anchor, pos, size, Color(0.2f, 0.6f, 0.9f));
    auto* b = img->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  static Vec2 Center(RectTransform* r) { return r->screenRect().center(); }
};

TEST_F(UIEventTest, AClickReachesExactlyThatButtonOnEveryScreenShape) {
  // A portrait-designed screen: two buttons side by side near the bottom, one in the top-right corner.
  Canvas* c = MakeCanvas({720, 1280}, 0.5f);
  int left = 0, right = 0, corner = 0;
  Button* bl = MakeButton(c->gameObject(), "bt_left", {0.5f, 0}, {-80, 120}, {150, 80}, &left);
  Button* br = MakeButton(c->gameObject(), "bt_right", {0.5f, 0}, {80, 120}, {150, 80}, &right);
  auto* rt = MakeButton(c->gameObject(), "bt_corner", {1, 1}, {-50, -50}, {60, 60}, &corner)->gameObject()->GetComponent<RectTransform>();
  struct Size { int w, h; };
  for (Size s : {Size{1280, 720}, Size{720, 1280}, Size{2560, 1080}, Size{800, 600}}) {
    Screen::SetResolution(s.w, s.h);
    RunFrames(1);
    left = right = corner = 0;
    auto* lr = bl->gameObject()->GetComponent<RectTransform>();
    auto* rr = br->gameObject()->GetComponent<RectTransform>();
    float scale = c->scaleFactor();
    // Near the inner edges, 3 canvas units in from the gap between the two.
    Click({Center(lr).x + (75 - 3) * scale, Center(lr).y});
    Click({Center(rr).x - (75 - 3) * scale, Center(rr).y});
    Click({Center(rr).x, Center(rr).y});
    Click(Center(rt));
    Click({Center(lr).x + 80 * scale, Center(lr).y + 50 * scale});  // empty canvas above the gap
    EXPECT_EQ(left, 1) << s.w << "x" << s.h;
    EXPECT_EQ(right, 2) << s.w << "x" << s.h;
    EXPECT_EQ(corner, 1) << s.w << "x" << s.h;
    // The corner button keeps its offset from the screen corner in canvas units.
    EXPECT_NEAR(Center(rt).x, s.w - 50 * scale, 0.5f);
    EXPECT_NEAR(Center(rt).y, s.h - 50 * scale, 0.5f);
  }
}

// A full-screen card that opens from a click turns the UI off from inside the click.
TEST_F(UIEventTest, AClickThatTurnsTheEventSystemOffEndsItsPointerCleanly) {
  Canvas* c = MakeCanvas();
  int clicks = 0, others = 0;
  Button* b = MakeButton(c->gameObject(), "bt_show_card", {0.5f, 0.5f}, {0, 0}, {200, 100}, &clicks);
  b->onClick.AddListener([] { EventSystem::SetEnabled(false); });
  MakeButton(c->gameObject(), "bt_other", {0, 0}, {60, 60}, {80, 80}, &others);
  RunFrames(1);  // laid out
  Vec2 at = Center(b->gameObject()->GetComponent<RectTransform>());
  Click(at);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(EventSystem::enabled());
  Click(at);
  EXPECT_EQ(clicks, 1) << "nothing reaches the UI while it is off";
  EventSystem::SetEnabled(true);
  Click(Center(b->gameObject()->GetComponent<RectTransform>()));
  EXPECT_EQ(clicks, 2) << "and it works again once back on";
  EventSystem::SetEnabled(true);
}

TEST_F(UIEventTest, ReleasingAwayFromTheButtonOrWhileDisabledIsNoClick) {
  Canvas* c = MakeCanvas();
  int clicks = 0;
  Button* b = MakeButton(c->gameObject(), "bt", {0.5f, 0.5f}, {0, 0}, {100, 100}, &clicks);
  RunFrames(1);
  Input::InjectPointerDown({400, 300});
  RunFrames(1);
  EXPECT_TRUE(b->isPressed());
  Input::InjectPointerMove({600, 300});
  RunFrames(1);
  Input::InjectPointerUp({600, 300});
  RunFrames(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->isPressed());

  b->interactable = false;
  Click({400, 300});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->Press());
  b->interactable = true;
  EXPECT_TRUE(b->Press());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventTest, TheTopmostWidgetTakesThePointer) {
  Canvas* back = MakeCanvas({800, 600}, 0, 10, "back");
  Canvas* front = MakeCanvas({800, 600}, 0, 20, "front");
  int backClicks = 0, frontClicks = 0, siblingClicks = 0;
  MakeButton(back->gameObject(), "bt_back", {0.5f, 0.5f}, {0, 0}, {200, 200}, &backClicks);
  Button* f = MakeButton(front->gameObject(), "bt_front", {0.5f, 0.5f}, {0, 0}, {100, 100}, &frontClicks);
  Click({400, 300});
  Click({480, 300});  // only the back button is there
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 1);

  // Within one canvas the later sibling is on top.
  MakeButton(front->gameObject(), "bt_later", {0.5f, 0.5f}, {0, 0}, {100, 100}, &siblingClicks);
  Click({400, 300});
  EXPECT_EQ(siblingClicks, 1);
  EXPECT_EQ(frontClicks, 1);

  // A graphic that is not a raycast target lets the pointer through; a child text of a button still
  // counts as the button.
  front->gameObject()->FindChild("bt_later")->GetComponent<Image>()->raycastTarget = false;
  RectTransform* label = MakeRect(f->gameObject(), "txt", {0.5f, 0.5f}, {0, 0}, {40, 40});
  label->gameObject()->AddComponent<Image>();
  Click({400, 300});
  EXPECT_EQ(frontClicks, 2);
  // Moving the back canvas above the front one hands it the pointer.
  back->sortingOrder = 30;
  Click({400, 300});
  EXPECT_EQ(backClicks, 2);
}

TEST_F(UIEventTest, PointerOverUiIsPerTouch) {
  Canvas* c = MakeCanvas();
  MakeImage(c->gameObject(), "panel", {0, 0}, {100, 100}, {200, 200}, Color::White());
  Image* hidden = MakeImage(c->gameObject(), "hidden", {1, 1}, {-100, -100}, {100, 100}, Color::White());
  hidden->gameObject()->SetActive(false);
  RunFrames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverUI({100, 100}));
  EXPECT_FALSE(EventSystem::IsPointerOverUI({400, 300}));  // canvas, no widget
  EXPECT_FALSE(EventSystem::IsPointerOverUI({700, 500}));  // inactive widget
  EXPECT_EQ(EventSystem::RaycastTop({100, 100})->name(), "panel");

  Input::InjectTouchDown(1, {100, 100});
  Input::InjectTouchDown(2, {400, 300});
  RunFrames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(1));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(7));  // no such touch
  Input::InjectTouchMove(2, {150, 120});
  RunFrames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(2));
  // The mouse without a press is asked about by -1.
  Input::InjectPointerMove({700, 500});
  RunFrames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(-1));
  hidden->gameObject()->SetActive(true);
  RunFrames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(-1));
}

TEST_F(UIEventTest, TriggerSeesPressAndReleaseAsTheyHappen) {
  Canvas* c = MakeCanvas();
  Image* img = MakeImage(c->gameObject(), "bt_start", {0.5f, 0.5f}, {0, 0}, {100, 100}, Color::White());
  auto* t = img->gameObject()->AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  t->pointerDown.Add([&](PointerEventData& e) { seen.push_back("down@" + std::to_string(static_cast<int>(e.position.x))); });
  t->pointerUp.Add([&](PointerEventData&) { seen.push_back("up"); });
  RunFrames(1);
  Input::InjectPointerDown({400, 300});
  RunFrames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"down@400"}));
  RunFrames(30);  // held: nothing more
  EXPECT_EQ(seen.size(), 1u);
  Input::InjectPointerUp({410, 300});
  RunFrames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"down@400", "up"}));
  // A second finger on it while the first is held is its own press.
  Input::InjectTouchDown(3, {380, 290});
  RunFrames(1);
  Input::InjectTouchCancel(3);
  RunFrames(1);
  EXPECT_EQ(seen.size(), 4u);
}

class UIScrollTest : public UIEventTest {
 protected:
  // A 300x200 viewport in the middle of an 800x600 screen with a 3-column grid of 12 buttons (4 rows of 100).
  void SetUpList() {
    Canvas* c = MakeCanvas();
    RectTransform* view = MakeRect(c->gameObject(), "scrollRect", {0.5f, 0.5f}, {0, 0}, {300, 200});
    view->gameObject()->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f);
    view->gameObject()->AddComponent<RectMask2D>();
    content = MakeRect(view->gameObject(), "Content", {0, 1}, {0, 0}, {0, 400});
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    clicks.assign(12, 0);
    for (int i = 0; i < 12; ++i)
      MakeButton(content->gameObject(), "item" + std::to_string(i), {0, 1}, {}, {1, 1}, &clicks[static_cast<size_t>(i)]);
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content.object = content->gameObject();
    scroll->inertia = false;
    RunFrames(1);
  }
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<int> clicks;
};

TEST_F(UIScrollTest, NormalizedPositionRunsFromTopToBottom) {
  SetUpList();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // starts at the top
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3f);  // 400 tall in a 200 view
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition.y, 100, 1e-3f);
  // Out-of-range content is pulled back in by the frame.
  content->anchoredPosition.y = -50;
  RunFrames(1);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
}

TEST_F(UIScrollTest, DraggingScrollsInsteadOfClickingAndClipsHiddenItems) {
  SetUpList();
  // Items of the third row are below the viewport: not drawn there and not clickable.
  Click({300, 160});  // below the view's bottom edge (y 200), where item 6 would be
  EXPECT_EQ(clicks[6], 0);
  EXPECT_FALSE(EventSystem::IsPointerOverUI({300, 160}));

  // Drag up by 100 pixels, starting on item 3.
  Input::InjectPointerDown({300, 230});
  RunFrames(1);
  for (int y = 240; y <= 330; y += 10) {
    Input::InjectPointerMove({300, static_cast<float>(y)});
    RunFrames(1);
  }
  Input::InjectPointerUp({300, 330});
  RunFrames(2);
  EXPECT_EQ(clicks[3], 0);
  EXPECT_NEAR(content->anchoredPosition.y, 100, 1e-3f);
  Click({300, 230});  // the third row has come into view
  EXPECT_EQ(clicks[6], 1);

  // The wheel: one step towards the player scrolls down (content moves up), clamped at the end.
  Input::InjectPointerMove({400, 300});
  Input::InjectScroll({0, -1});
  RunFrames(1);
  EXPECT_NEAR(content->anchoredPosition.y, 130, 1e-3f);
  for (int i = 0; i < 10; ++i) {
    Input::InjectScroll({0, -1});
    RunFrames(1);
  }
  EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(UIScrollTest, AReleasedDragGlidesToAStop) {
  SetUpList();
  scroll->inertia = true;
  Input::InjectPointerDown({300, 230});
  RunFrames(1);
  for (int i = 1; i <= 4; ++i) {
    Input::InjectPointerMove({300, 230.0f + 12 * i});
    RunFrames(1);
  }
  Input::InjectPointerUp({300, 278});
  RunFrames(1);
  float atRelease = content->anchoredPosition.y;
  RunSeconds(0.2);
  float later = content->anchoredPosition.y;
  EXPECT_GT(later, atRelease + 1);
  RunSeconds(3);
  EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
  EXPECT_LE(content->anchoredPosition.y, 200 + 1e-3f);
}

}  // namespace

// The laid-out frame lives until the next layout pass; a raycast in between (an Update right after a
// scene change or a shutdown) must not reach a widget already freed.
TEST_F(UIEventTest, ARaycastBeforeTheNextLayoutIgnoresAFreedWidget) {
  Canvas* c = MakeCanvas();
  int clicks = 0;
  Button* b = MakeButton(c->gameObject(), "bt_gone", {0.5f, 0.5f}, {0, 0}, {200, 100}, &clicks);
  RunFrames(1);
  Vec2 at = Center(b->gameObject()->GetComponent<RectTransform>());
  ASSERT_EQ(EventSystem::RaycastTop(at), b->gameObject());
  DestroyImmediate(b->gameObject());
  EXPECT_EQ(EventSystem::RaycastTop(at), nullptr);
  EXPECT_TRUE(EventSystem::RaycastAll(at).empty());
}
