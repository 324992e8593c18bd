// Rectangle layout: scaler factors, anchors and offsets, the Transform link, grids.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/tween.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "ui_fixture.h"

using namespace engine;
using wftest::IsColor;

namespace {

class UILayoutTest : public wftest::UITest {};

TEST(CanvasScalerMath, BlendsWidthAndHeightRatiosInLogSpace) {
  struct Case { Vec2 screen, ref; float match, want; };
  const Case cases[] = {
      {{1600, 900}, {800, 600}, 0, 2},                     // width ratio
      {{1600, 900}, {800, 600}, 1, 1.5f},                  // height ratio
      {{1600, 900}, {800, 600}, 0.5f, std::sqrt(3.0f)},    // geometric mean, not 1.75
      {{720, 1280}, {1280, 720}, 0.5f, 1},                 // portrait of a landscape reference
      {{800, 600}, {800, 600}, 0.3f, 1},
      {{1600, 900}, {800, 600}, 7, 1.5f},                  // match clamped to 1
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CanvasScaler::ReferenceScale(c.screen, c.ref, c.match), c.want, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(UILayoutTest, CanvasCoversTheScreenInCanvasUnits) {
  Screen::SetResolution(1600, 900);
  Canvas* c = MakeCanvas({800, 600}, 0);
  RunFrames(1);
  Rect r = c->rectTransform()->rect();
  EXPECT_NEAR(r.width, 800, 1e-3f);
  EXPECT_NEAR(r.height, 450, 1e-3f);
  EXPECT_FLOAT_EQ(c->scaleFactor(), 2);
  Rect s = c->rectTransform()->screenRect();
  EXPECT_NEAR(s.x, 0, 1e-3f);
  EXPECT_NEAR(s.width, 1600, 1e-3f);
  EXPECT_NEAR(s.height, 900, 1e-3f);
}

TEST_F(UILayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  Canvas* c = MakeCanvas({800, 600}, 1);  // matches the height: one pixel per unit at 600 pixels high
  // Stretched over the parent with 10 units inset on every side.
  RectTransform* panel = MakeRect(c->gameObject(), "panel", {0, 0}, {0, 0}, {0, 0});
  panel->anchorMax = {1, 1};
  panel->SetOffsetMin({10, 10});
  panel->SetOffsetMax({-10, -10});
  // Top-right corner, pivot at its own top-right corner, pulled 5 units in.
  RectTransform* badge = MakeRect(panel->gameObject(), "badge", {1, 1}, {-5, -5}, {40, 20});
  badge->pivot = {1, 1};
  RunFrames(1);

  EXPECT_EQ(panel->rect().width, 780);
  EXPECT_EQ(panel->rect().height, 580);
  Rect p = panel->screenRect();
  EXPECT_NEAR(p.x, 10, 1e-3f);
  EXPECT_NEAR(p.y, 10, 1e-3f);
  Rect b = badge->screenRect();
  EXPECT_NEAR(b.xMax(), 785, 1e-3f);
  EXPECT_NEAR(b.yMax(), 585, 1e-3f);
  EXPECT_NEAR(b.width, 40, 1e-3f);

  // Offsets read back as set; moving one corner keeps the other.
  EXPECT_EQ(panel->offsetMin(), Vec2(10, 10));
  EXPECT_EQ(panel->offsetMax(), Vec2(-10, -10));
  panel->SetOffsetMin({50, 10});
  EXPECT_EQ(panel->offsetMax(), Vec2(-10, -10));
  EXPECT_EQ(panel->rect().width, 740);

  // A new screen size re-lays stretched rectangles; fixed-size ones keep their size.
  Screen::SetResolution(1000, 600);
  RunFrames(1);
  EXPECT_NEAR(panel->rect().width, 940, 1e-3f);
  EXPECT_NEAR(badge->screenRect().xMax(), 985, 1e-3f);
  EXPECT_NEAR(badge->screenRect().width, 40, 1e-3f);
}

TEST_F(UILayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  Canvas* c = MakeCanvas({800, 600}, 0);
  RectTransform* label = MakeRect(c->gameObject(), "label", {0.5f, 0.5f}, {0, 0}, {100, 30});
  RunFrames(1);
  // A local-position tween (what a fly-up label does) moves the rectangle, and the anchors keep it there
  // when the screen changes.
  Tweens::LocalMove(label->transform(), {0, 100, 0}, 0.1f);
  RunSeconds(0.3);
  EXPECT_NEAR(label->anchoredPosition.y, 100, 1e-3f);
  EXPECT_NEAR(label->screenRect().center().y, 400, 1e-3f);
  Screen::SetResolution(800, 1000);
  MakeCanvas();  // unrelated change
  RunFrames(1);
  EXPECT_NEAR(label->anchoredPosition.y, 100, 1e-3f);
  EXPECT_NEAR(label->screenRect().center().y, 500 + 100 * c->scaleFactor(), 1e-2f);
  // And code setting anchoredPosition moves the Transform.
  label->anchoredPosition = {-50, 0};
  RunFrames(1);
  EXPECT_NEAR(label->transform().localPosition().x, -50, 1e-3f);
}

TEST_F(UILayoutTest, ScaledRectanglesShrinkAboutTheirPivot) {
  Canvas* c = MakeCanvas({800, 600}, 0);
  RectTransform* r = MakeRect(c->gameObject(), "r", {0.5f, 0.5f}, {0, 0}, {200, 100});
  r->pivot = {0, 0};
  r->transform().SetLocalScale({0.5f, 0.5f, 1});
  RunFrames(1);
  Rect s = r->screenRect();
  EXPECT_NEAR(s.x, 400, 1e-3f);
  EXPECT_NEAR(s.y, 300, 1e-3f);
  EXPECT_NEAR(s.width, 100, 1e-3f);
  EXPECT_NEAR(s.height, 50, 1e-3f);
}

TEST_F(UILayoutTest, GridPlacesActiveChildrenRowByRow) {
  Canvas* c = MakeCanvas({800, 600}, 0);
  RectTransform* content = MakeRect(c->gameObject(), "Content", {0, 1}, {0, 0}, {400, 300});
  content->pivot = {0, 1};
  auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  grid->paddingLeft = 7;
  grid->paddingTop = 3;
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 8; ++i) cells.push_back(MakeRect(content->gameObject(), "cell" + std::to_string(i), {0.5f, 0.5f}, {}, {1, 1}));
  cells[1]->gameObject()->SetActive(false);  // skipped: the rest close up
  RunFrames(1);

  auto topLeft = [&](int i) {
    Rect s = cells[static_cast<size_t>(i)]->screenRect();
    return Vec2{s.x, 600 - s.yMax()};  // from the canvas's top-left corner
  };
  EXPECT_EQ(cells[0]->screenRect().width, 100);
  EXPECT_EQ(topLeft(0), Vec2(7, 3));
  EXPECT_EQ(topLeft(2), Vec2(117, 3));     // second active child
  EXPECT_EQ(topLeft(3), Vec2(227, 3));
  EXPECT_EQ(topLeft(4), Vec2(7, 58));      // next row
  EXPECT_EQ(topLeft(6), Vec2(227, 58));
  EXPECT_EQ(topLeft(7), Vec2(7, 113));

  EXPECT_EQ(grid->PreferredSize(7, 400), Vec2(327, 163));
  int cols, rows;
  grid->constraint = GridLayoutGroup::Constraint::Flexible;
  grid->GridShape(7, 400, cols, rows);  // (400 - 7 + 10) / 110 → 3 columns
  EXPECT_EQ(cols, 3);
  EXPECT_EQ(rows, 3);
}

// Layout reuses what it found on each object, so components that come and go between frames must still count.
TEST_F(UILayoutTest, ComponentsAddedAndRemovedLaterShowInTheNextLayout) {
  const Color32 red{255, 0, 0, 255};
  Canvas* c = MakeCanvas({800, 600}, 0);
  RectTransform* panel = MakeRect(c->gameObject(), "panel", {0.5f, 0.5f}, {0, 0}, {100, 100});
  RectTransform* bar = MakeRect(panel->gameObject(), "bar", {0.5f, 0.5f}, {0, 0}, {300, 50});
  RunFrames(1);
  EXPECT_FALSE(IsColor(Draw().At(400, 300), red));

  auto* img = bar->gameObject()->AddComponent<Image>();
  img->color = Color(1, 0, 0);
  auto f = Draw();
  EXPECT_TRUE(IsColor(f.At(400, 300), red));
  EXPECT_TRUE(IsColor(f.At(500, 300), red));

  auto* mask = panel->gameObject()->AddComponent<RectMask2D>();
  f = Draw();
  EXPECT_TRUE(IsColor(f.At(400, 300), red));
  EXPECT_FALSE(IsColor(f.At(500, 300), red));  // clipped to the panel

  Destroy(mask);  // a pending destruction already counts
  EXPECT_TRUE(IsColor(Draw().At(500, 300), red));
  RunFrames(1);
  EXPECT_TRUE(IsColor(Draw().At(500, 300), red));

  Destroy(img);
  RunFrames(1);
  EXPECT_FALSE(IsColor(Draw().At(400, 300), red));
}

TEST_F(UILayoutTest, TemplateFieldsRoundTripThroughAClone) {
  auto t = Templates::Parse(R"({"name": "Canvas", "components": [
      {"type": "Canvas", "sortingOrder": 5},
      {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
    "children": [{"name": "bar", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "offsetMin": [20, 10], "offsetMax": [-20, 40]},
      {"type": "Image", "color": "#ff0000", "imageType": 3, "fillMethod": 0, "fillAmount": 0.25}]}]})");
  ASSERT_TRUE(t);
  GameObject* root = Instantiate(*t);
  GameObject* copy = Instantiate(*root);
  RunFrames(1);
  for (GameObject* g : {root, copy}) {
    EXPECT_EQ(g->GetComponent<Canvas>()->sortingOrder, 5);
    auto* bar = g->FindChild("bar")->GetComponent<RectTransform>();
    EXPECT_EQ(bar->offsetMin(), Vec2(20, 10));
    EXPECT_EQ(bar->offsetMax(), Vec2(-20, 40));
    auto* img = bar->gameObject()->GetComponent<Image>();
    EXPECT_EQ(img->type, Image::Type::Filled);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
    EXPECT_EQ(img->color, Color(1, 0, 0, 1));
  }
}

}  // namespace
