// Sprites on the software renderer, read back as pixels.
#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/render/render_stats.h"
#include "engine/render_fixture.h"

using namespace engine;
using wftest::PixelIs;

namespace {

class SpriteRenderTest : public wftest::RenderTest {};

// The sprite covers exactly the box the camera maps it to: checks one pixel inside and one outside each edge.
void ExpectBox(const FrameCapture& f, int x0, int y0, int x1, int y1, Color32 inside, Color32 outside) {
  int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  EXPECT_TRUE(PixelIs(f, cx, cy, inside));
  EXPECT_TRUE(PixelIs(f, x0 + 1, cy, inside));
  EXPECT_TRUE(PixelIs(f, x1 - 2, cy, inside));
  EXPECT_TRUE(PixelIs(f, cx, y0 + 1, inside));
  EXPECT_TRUE(PixelIs(f, cx, y1 - 2, inside));
  EXPECT_TRUE(PixelIs(f, x0 - 2, cy, outside));
  EXPECT_TRUE(PixelIs(f, x1 + 1, cy, outside));
  EXPECT_TRUE(PixelIs(f, cx, y0 - 2, outside));
  EXPECT_TRUE(PixelIs(f, cx, y1 + 1, outside));
}

TEST_F(SpriteRenderTest, LandsWhereTheCameraSaysAtTheRightSize) {
  struct Case {
    const char* what;
    Vec2 position;
    Vec2 scale;
    float ppu;         // sprite pixels per unit (the texture is 20 × 10)
    Vec2 camera;
    float cameraSize;
  };
  const Case cases[] = {
      {"centred", {0, 0}, {1, 1}, 20, {0, 0}, 5},
      {"moved", {2, -1.5f}, {1, 1}, 20, {0, 0}, 5},
      {"scaled", {-1, 1}, {2, 3}, 20, {0, 0}, 5},
      {"denser sprite", {0, 0}, {1, 1}, 10, {0, 0}, 5},
      {"camera moved", {3, 2}, {1, 1}, 20, {3, 2}, 5},
      {"camera zoomed out", {1, 1}, {1, 1}, 20, {0, 0}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* sr = AddSprite(Solid(20, 10, Color::Red()), {c.position, 0}, 0, c.ppu);
    sr->transform().SetLocalScale({c.scale.x, c.scale.y, 1});
    camera->transform().SetPosition(Vec3(c.camera, -10));
    camera->orthographicSize = c.cameraSize;
    float ppuScreen = kSize / (2 * c.cameraSize);
    float w = 20 / c.ppu * c.scale.x * ppuScreen, h = 10 / c.ppu * c.scale.y * ppuScreen;
    float cx = kSize / 2 + (c.position.x - c.camera.x) * ppuScreen, cy = kSize / 2 + (c.position.y - c.camera.y) * ppuScreen;
    ExpectBox(Frame(), static_cast<int>(cx - w / 2), static_cast<int>(cy - h / 2), static_cast<int>(cx + w / 2),
              static_cast<int>(cy + h / 2), wftest::kRed, wftest::kBlack);
    DestroyImmediate(sr->gameObject());
  }
}

TEST_F(SpriteRenderTest, PivotRotationFlipAndColour) {
  // Left half red, right half blue, 40 × 20 pixels = 2 × 1 units.
  auto tex = Texture::Create(40, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) tex->SetPixel(x, y, x < 20 ? Color::Red() : Color(0, 0, 1));
  tex->Apply();

  // Pivot at the lower-left corner: the sprite grows up and right from its position.
  auto* sr = AddSprite(tex, {0, 0, 0}, 0, 20, {0, 0});
  auto f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(0.5f), Sy(0.5f), wftest::kRed));
  EXPECT_TRUE(PixelIs(f, Sx(1.5f), Sy(0.5f), wftest::kBlue));
  EXPECT_TRUE(PixelIs(f, Sx(-0.5f), Sy(0.5f), wftest::kBlack));

  // flipX mirrors about the pivot: the picture now runs leftwards with red nearest the pivot.
  sr->flipX = true;
  f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(-0.5f), Sy(0.5f), wftest::kRed));
  EXPECT_TRUE(PixelIs(f, Sx(-1.5f), Sy(0.5f), wftest::kBlue));
  EXPECT_TRUE(PixelIs(f, Sx(0.5f), Sy(0.5f), wftest::kBlack));

  // flipY mirrors downwards.
  sr->flipX = false;
  sr->flipY = true;
  f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(0.5f), Sy(-0.5f), wftest::kRed));
  EXPECT_TRUE(PixelIs(f, Sx(0.5f), Sy(0.5f), wftest::kBlack));

  // Rotation 90° about the pivot turns the picture's right (blue) end upwards.
  sr->flipY = false;
  sr->transform().SetRotation(90);
  f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(-0.5f), Sy(0.5f), wftest::kRed));
  EXPECT_TRUE(PixelIs(f, Sx(-0.5f), Sy(1.5f), wftest::kBlue));
  EXPECT_TRUE(PixelIs(f, Sx(0.5f), Sy(0.5f), wftest::kBlack));

  // 45°: the far corner lies on the diagonal, the unrotated corner is empty.
  sr->transform().SetRotation(45);
  f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(1.1f), Sy(1.4f), wftest::kBlue));
  EXPECT_TRUE(PixelIs(f, Sx(1.8f), Sy(0.2f), wftest::kBlack));

  // Colour multiplies the texture; alpha blends over what is behind.
  sr->transform().SetRotation(0);
  sr->color = {0.5f, 1, 1, 1};
  f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(0.5f), Sy(0.5f), {128, 0, 0, 255}));
  sr->color = {1, 1, 1, 0.5f};
  f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(1.5f), Sy(0.5f), {0, 0, 128, 255}));
  // Disabled renderers and inactive objects draw nothing.
  sr->SetEnabled(false);
  EXPECT_TRUE(PixelIs(Frame(), Sx(0.5f), Sy(0.5f), wftest::kBlack));
  sr->SetEnabled(true);
  sr->gameObject()->SetActive(false);
  EXPECT_TRUE(PixelIs(Frame(), Sx(0.5f), Sy(0.5f), wftest::kBlack));
}

TEST_F(SpriteRenderTest, SortingOrderThenDepthThenCreationDecideOverlap) {
  struct Case {
    const char* what;
    int orderA, orderB;
    float zA, zB;
    bool aOnTop;  // A is created first
  };
  const Case cases[] = {
      {"higher order wins though created first", 5, 1, 0, 0, true},
      {"higher order wins though farther", 2, 1, 5, -5, true},
      {"same order: nearer (smaller z) wins", 0, 0, -1, 1, true},
      {"same order and depth: later wins", 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* a = AddSprite(Solid(40, 40, Color::Red()), {0, 0, c.zA}, c.orderA);
    auto* b = AddSprite(Solid(40, 40, Color(0, 1, 0)), {1, 0, c.zB}, c.orderB);
    auto f = Frame();
    EXPECT_TRUE(PixelIs(f, Sx(0.5f), Sy(0), c.aOnTop ? wftest::kRed : wftest::kGreen));
    EXPECT_TRUE(PixelIs(f, Sx(-0.5f), Sy(0), wftest::kRed));
    EXPECT_TRUE(PixelIs(f, Sx(1.5f), Sy(0), wftest::kGreen));
    DestroyImmediate(a->gameObject());
    DestroyImmediate(b->gameObject());
  }
}

TEST_F(SpriteRenderTest, ChangedPixelsShowAfterApplyAndUploadOnce) {
  auto tex = Solid(20, 20, Color::Red());
  AddSprite(tex, {-2, 0, 0});
  AddSprite(tex, {2, 0, 0});  // both renderers share the texture
  auto f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(-2), Sy(0), wftest::kRed));
  int uploads = tex->uploadCount();

  // Written but not applied: the old pixels stay on screen.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) tex->SetPixel(x, y, Color(0, 0, 1));
  f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(-2), Sy(0), wftest::kRed));
  EXPECT_EQ(tex->uploadCount(), uploads);

  tex->Apply();
  f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(-2), Sy(0), wftest::kBlue));
  EXPECT_TRUE(PixelIs(f, Sx(2), Sy(0), wftest::kBlue));
  EXPECT_EQ(tex->uploadCount(), uploads + 1);  // once, though drawn twice

  // One cleared pixel: a hole exactly where the texture coordinate says (lower-left origin).
  tex->SetPixel(0, 0, Color::Clear());
  tex->Apply();
  f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(-2.5f), Sy(-0.5f), wftest::kBlack));
  EXPECT_TRUE(PixelIs(f, Sx(-2.5f) + 1, Sy(-0.5f), wftest::kBlue));
  EXPECT_TRUE(PixelIs(f, Sx(-2.5f), Sy(-0.5f) + 1, wftest::kBlue));
}

TEST_F(SpriteRenderTest, OneDrawCallPerRunOfTheSameTexture) {
  auto red = Solid(4, 4, Color::Red()), green = Solid(4, 4, Color(0, 1, 0));
  for (int i = 0; i < 50; ++i) AddSprite(red, {static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 2, 0});
  Frame();
  EXPECT_EQ(Render::lastDrawCalls(), 1);
  EXPECT_EQ(Render::lastTriangles(), 100);
  // Alternating textures in draw order break the runs.
  for (int i = 0; i < 4; ++i) AddSprite(i % 2 ? red : green, {0, 3, 0}, 10 + i);
  Frame();
  EXPECT_EQ(Render::lastDrawCalls(), 5);
}

TEST_F(SpriteRenderTest, CamerasFollowMainTagThenCreationOrder) {
  EXPECT_EQ(Camera::main(), camera);
  Camera* second = MakeCamera("Other", false);
  EXPECT_EQ(Camera::main(), camera);  // tagged wins over creation order
  camera->gameObject()->SetTag("Untagged");
  EXPECT_EQ(Camera::main(), camera);  // no tag anywhere: the first camera
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  DestroyImmediate(second->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(SpriteRenderTest, ScreenWorldRoundTrip) {
  struct Case { Vec2 position; float size, rotation; int w, h; };
  const Case cases[] = {{{0, 0}, 5, 0, 200, 200}, {{3, -7}, 12, 0, 1280, 720}, {{-1, 2}, 7, 30, 720, 1280}};
  for (const Case& c : cases) {
    Screen::SetResolution(c.w, c.h);
    camera->transform().SetPosition(Vec3(c.position, -10));
    camera->transform().SetRotation(c.rotation);
    camera->orthographicSize = c.size;
    // The view's centre and top edge, then any point back and forth.
    Vec3 centre = camera->ScreenToWorldPoint({c.w / 2.0f, c.h / 2.0f, 10});
    EXPECT_NEAR(centre.x, c.position.x, 1e-4f);
    EXPECT_NEAR(centre.y, c.position.y, 1e-4f);
    EXPECT_NEAR(centre.z, 0, 1e-4f);
    if (c.rotation == 0) {
      EXPECT_NEAR(camera->ViewportToWorldPoint({0.5f, 1, 0}).y, c.position.y + c.size, 1e-4f);
      EXPECT_NEAR(camera->ViewportToWorldPoint({0, 0.5f, 0}).x, c.position.x - c.size * c.w / c.h, 1e-3f);
    }
    for (Vec2 s : {Vec2{0, 0}, Vec2{17, 300}, Vec2{static_cast<float>(c.w), static_cast<float>(c.h)}}) {
      Vec3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint({s, 0}));
      EXPECT_NEAR(back.x, s.x, 1e-2f);
      EXPECT_NEAR(back.y, s.y, 1e-2f);
    }
  }
}

}  // namespace

TEST_F(SpriteRenderTest, ASpriteStretchedFarPastTheScreenShowsTheRightTexels) {
  // 4 × 4 texels in four colour quadrants, each texel 10 units (200 screen pixels): the sprite is 16 times
  // the screen, so only the texels in view are drawn.
  auto t = Texture::Create(4, 4, "quadrants");
  const Color quadrant[2][2] = {{Color::Red(), {0, 1, 0, 1}}, {{0, 0, 1, 1}, Color::White()}};  // [y][x]
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, quadrant[y / 2][x / 2]);
  t->SetFilterMode(FilterMode::Point);
  t->Apply();
  AddSprite(t, {0, 0, 0}, 0, 0.1f);
  FrameCapture f = Frame();
  EXPECT_TRUE(PixelIs(f, 50, 50, wftest::kRed)) << "lower left";
  EXPECT_TRUE(PixelIs(f, 150, 50, wftest::kGreen)) << "lower right";
  EXPECT_TRUE(PixelIs(f, 50, 150, Color32{0, 0, 255, 255})) << "upper left";
  EXPECT_TRUE(PixelIs(f, 150, 150, Color32{255, 255, 255, 255})) << "upper right";
  camera->transform().SetPosition(Vec3(-18, 0, -10));  // the sprite's left edge (x = -20) is in view at pixel 60
  f = Frame();
  EXPECT_TRUE(PixelIs(f, 5, 50, wftest::kBlack)) << "outside the sprite";
  EXPECT_TRUE(PixelIs(f, 150, 50, wftest::kRed));
}
