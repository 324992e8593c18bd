// Images read back as pixels: colour, sprite, and how the fill amount crops them.
#include <gtest/gtest.h>

#include "engine/core/tween.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

using namespace engine;
using wftest::IsColor;

namespace {

class UIImageTest : public wftest::UITest {
 protected:
  // A 200x100 red image centred on an 800x600 screen (one pixel per canvas unit).
  Image* RedBar() {
    Canvas* c = MakeCanvas({800, 600}, 0);
    return MakeImage(c->gameObject(), "bar", {0.5f, 0.5f}, {0, 0}, {200, 100}, Color::Red());
  }
  // Red pixels of one row / column within the image's box (x 300..499, y 250..349).
  static int RedInRow(const FrameCapture& f, int y) {
    int n = 0;
    for (int x = 300; x < 500; ++x) n += IsColor(f.At(x, y), {255, 0, 0, 255});
    return n;
  }
  static int RedInColumn(const FrameCapture& f, int x) {
    int n = 0;
    for (int y = 250; y < 350; ++y) n += IsColor(f.At(x, y), {255, 0, 0, 255});
    return n;
  }
};

TEST_F(UIImageTest, PlainImageFillsItsRectangleAndNothingElse) {
  RedBar();
  auto f = Draw();
  EXPECT_EQ(RedInRow(f, 300), 200);
  EXPECT_EQ(RedInColumn(f, 400), 100);
  EXPECT_TRUE(IsColor(f.At(299, 300), {0, 0, 0, 255}));
  EXPECT_TRUE(IsColor(f.At(500, 300), {0, 0, 0, 255}));
  EXPECT_TRUE(IsColor(f.At(400, 350), {0, 0, 0, 255}));
}

TEST_F(UIImageTest, HorizontalAndVerticalFillCropFromTheOrigin) {
  Image* img = RedBar();
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Horizontal;
  img->fillAmount = 0.6f;
  auto f = Draw();
  EXPECT_NEAR(RedInRow(f, 300), 120, 1);
  EXPECT_TRUE(IsColor(f.At(305, 300), {255, 0, 0, 255}));  // grows from the left
  EXPECT_TRUE(IsColor(f.At(495, 300), {0, 0, 0, 255}));

  img->fillOrigin = 1;  // from the right
  f = Draw();
  EXPECT_NEAR(RedInRow(f, 300), 120, 1);
  EXPECT_TRUE(IsColor(f.At(495, 300), {255, 0, 0, 255}));

  img->fillMethod = Image::FillMethod::Vertical;
  img->fillOrigin = 0;
  img->fillAmount = 0.25f;
  f = Draw();
  EXPECT_NEAR(RedInColumn(f, 400), 25, 1);
  EXPECT_TRUE(IsColor(f.At(400, 252), {255, 0, 0, 255}));  // from the bottom

  img->fillAmount = 0;
  f = Draw();
  EXPECT_EQ(RedInColumn(f, 400), 0);
}

TEST_F(UIImageTest, RadialFillSweepsClockwiseFromTheTop) {
  Image* img = RedBar();
  img->rectTransform()->sizeDelta = {100, 100};  // x 350..449, y 250..349
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Radial360;
  img->fillOrigin = 2;  // top
  img->fillAmount = 0.25f;
  auto f = Draw();
  Color32 red{255, 0, 0, 255};
  EXPECT_TRUE(IsColor(f.At(425, 325), red));   // upper right quarter
  EXPECT_FALSE(IsColor(f.At(375, 325), red));  // upper left
  EXPECT_FALSE(IsColor(f.At(425, 275), red));  // lower right
  img->fillAmount = 0.75f;
  f = Draw();
  EXPECT_TRUE(IsColor(f.At(425, 275), red));
  EXPECT_TRUE(IsColor(f.At(375, 275), red));
  EXPECT_FALSE(IsColor(f.At(375, 325), red));  // the last quarter is still empty
}

TEST_F(UIImageTest, SpriteIsTintedAndKeepsItsAspectWhenAsked) {
  // A 2:1 sprite: left half white, right half green.
  auto tex = Texture::Create(64, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) tex->SetPixel(x, y, x < 32 ? Color::White() : Color(0, 1, 0));
  tex->SetFilterMode(FilterMode::Point);
  tex->Apply();
  Image* img = RedBar();  // 200x100, the sprite's own aspect
  img->rectTransform()->sizeDelta = {200, 200};
  img->SetSprite(Sprite::Create(tex));
  img->color = Color(1, 0, 0);  // red tint: white → red, green → black
  img->preserveAspect = true;
  auto f = Draw();
  // Fitted to 200x100 in the middle of the 200x200 box (y 250..349).
  EXPECT_TRUE(IsColor(f.At(320, 300), {255, 0, 0, 255}));
  EXPECT_TRUE(IsColor(f.At(480, 300), {0, 0, 0, 255}));
  EXPECT_TRUE(IsColor(f.At(320, 220), {0, 0, 0, 255}));  // outside the fitted height
  img->preserveAspect = false;
  f = Draw();
  EXPECT_TRUE(IsColor(f.At(320, 220), {255, 0, 0, 255}));
}

TEST_F(UIImageTest, HigherCanvasOrderDrawsOnTop) {
  Canvas* low = MakeCanvas({800, 600}, 0, 5, "low");
  Canvas* high = MakeCanvas({800, 600}, 0, 1, "high");
  high->sortingOrder = 9;
  MakeImage(low->gameObject(), "a", {0.5f, 0.5f}, {0, 0}, {100, 100}, Color::Red());
  MakeImage(high->gameObject(), "b", {0.5f, 0.5f}, {20, 0}, {100, 100}, Color(0, 0, 1));
  auto f = Draw();
  EXPECT_TRUE(IsColor(f.At(400, 300), {0, 0, 255, 255}));
  EXPECT_TRUE(IsColor(f.At(360, 300), {255, 0, 0, 255}));
  high->sortingOrder = 1;
  f = Draw();
  EXPECT_TRUE(IsColor(f.At(400, 300), {255, 0, 0, 255}));
}

TEST_F(UIImageTest, AFillTweenDrivesTheDrawnShare) {
  Image* img = RedBar();
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Horizontal;
  img->fillAmount = 0;
  Tweens::FillAmount(*img, 1, 0.4f).SetEase(Ease::Linear);
  RunSeconds(0.2);
  EXPECT_NEAR(RedInRow(Draw(), 300), 100, 6);
  EXPECT_EQ(Tweens::Kill(img), 1);
  RunSeconds(0.3);
  EXPECT_NEAR(RedInRow(Draw(), 300), 100, 6);  // stopped where it was
  Tweens::Fade(*img, 0, 0.1f);
  RunSeconds(0.2);
  EXPECT_EQ(RedInRow(Draw(), 300), 0);
}

TEST_F(UIImageTest, AWorldSpaceCanvasIsSeenThroughTheCamera) {
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  cam->orthographicSize = 5;  // 600 px high: 60 px per world unit
  cam->transform().SetPosition(Vec3{0, 0, -10});
  cam->backgroundColor = Color::Black();
  auto* g = GameObject::Create("reloadCanvas");
  g->transform().SetPosition(Vec3{2, 1, 0});
  g->transform().SetLocalScale({0.01f, 0.01f, 1});  // 100 canvas units per world unit
  auto* canvas = g->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  canvas->rectTransform()->sizeDelta = {200, 100};  // 2 x 1 world units
  Image* fill = MakeImage(g, "reloadFill", {0, 0}, {}, {0, 0}, Color::Red());
  fill->rectTransform()->StretchToParent();
  int clicks = 0;
  fill->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  auto f = Draw();
  // Centre (2, 1) → (400 + 120, 300 + 60); 120 x 60 pixels.
  EXPECT_TRUE(IsColor(f.At(520, 360), {255, 0, 0, 255}));
  EXPECT_TRUE(IsColor(f.At(462, 360), {255, 0, 0, 255}));
  EXPECT_FALSE(IsColor(f.At(455, 360), {255, 0, 0, 255}));
  EXPECT_FALSE(IsColor(f.At(520, 395), {255, 0, 0, 255}));
  EXPECT_NEAR(canvas->scaleFactor(), 0.6f, 1e-4f);
  Click({520, 360});
  Click({300, 300});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
