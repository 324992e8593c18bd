// The software renderer's fast paths (turned copies, kept stretched pictures, fills, row fills for
// gradients, mirrored twins, unblended opaque runs) against the plain triangle batches they replace: the
// same picture, up to pixels on edges.
#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

using namespace engine;

namespace {

class RenderPathsTest : public wftest::RenderTest {
 protected:
  void TearDown() override {
    GeometryBatch::softwarePaths = true;
    RenderTest::TearDown();
  }

  // A frame drawn once with the plain batches and once (twice, so kept pictures are used) with the fast paths.
  void DrawBoth(FrameCapture* plain, FrameCapture* fast) {
    GeometryBatch::softwarePaths = false;
    *plain = Frame();
    GeometryBatch::softwarePaths = true;
    Frame();
    *fast = Frame();
  }

  static TexturePtr Checker(int w, int h) {
    auto t = Texture::Create(w, h, "checker");
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        t->SetPixel(x, y, (x / 4 + y / 4) % 2 ? Color{0.9f, 0.3f, 0.1f, 1} : Color{0.1f, 0.4f, 0.9f, 1});
    t->Apply();
    return t;
  }
};

int Difference(Color32 a, Color32 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Pixels that differ must sit on an edge of the plain picture (its 5 × 5 neighbourhood not of one colour),
// and at most maxShare of the edge pixels may differ.
void ExpectSameUpToEdges(const FrameCapture& plain, const FrameCapture& fast, double maxShare) {
  ASSERT_EQ(plain.width, fast.width);
  int differing = 0, inside = 0, edges = 0;
  for (int y = 0; y < plain.height; ++y)
    for (int x = 0; x < plain.width; ++x) {
      bool edge = false;
      for (int dy = -2; dy <= 2 && !edge; ++dy)
        for (int dx = -2; dx <= 2 && !edge; ++dx) {
          int nx = std::clamp(x + dx, 0, plain.width - 1), ny = std::clamp(y + dy, 0, plain.height - 1);
          edge = Difference(plain.At(nx, ny), plain.At(x, y)) > 3;
        }
      edges += edge;
      if (Difference(plain.At(x, y), fast.At(x, y)) <= 3) continue;
      ++differing;
      if (!edge && inside++ < 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ") inside a shape differs";
    }
  EXPECT_EQ(inside, 0);
  EXPECT_LE(differing, maxShare * edges) << differing << " of " << edges << " edge pixels differ";
}

TEST_F(RenderPathsTest, FastPathsDrawWhatThePlainBatchesDraw) {
  // Turned sprites at several angles, one mirrored; a stretched picture reaching past the screen; a
  // single-colour tile stretched far past it; an opaque mesh; a translucent tile over it all.
  for (int i = 0; i < 6; ++i) {
    auto* sr = AddSprite(Checker(24, 16), {-3.0f + i * 1.3f, 2.5f, 0}, 2);
    sr->transform().SetRotation(17.0f + i * 53.0f);
    sr->flipX = i == 4;
    sr->color = i == 5 ? Color{1, 1, 1, 0.6f} : Color::White();
  }
  auto* wide = AddSprite(Checker(64, 16), {1.5f, -1.0f, 0}, 1, 8);  // 2.5 screen pixels per texel
  wide->color = {0.8f, 0.9f, 1, 1};
  AddSprite(Solid(4, 4, {0.2f, 0.7f, 0.3f, 1}), {0, -20, 0}, 0, 0.1f);  // 40 units, top edge at y = 0
  AddSprite(Solid(4, 4, {1, 1, 1, 0.5f}), {-3, 0, 0}, 3, 2);
  auto* g = GameObject::Create("mesh");
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{0, 0, 0}, {2, 0.5f, 0}, {1, 2, 0}};
  mesh->triangles = {0, 1, 2};
  auto* mr = g->AddComponent<MeshRenderer>();
  mr->mesh = mesh;
  mr->color = Color::From8(200, 50, 90);
  mr->sortingOrder = 4;
  FrameCapture plain, fast;
  DrawBoth(&plain, &fast);
  ExpectSameUpToEdges(plain, fast, 0.4);
  EXPECT_TRUE(wftest::PixelIs(fast, 100, 40, Color32{51, 179, 77, 255})) << "the single-colour tile";
}

// The largest channel difference between two frames, and whether every row of `f` is one colour.
int LargestDifference(const FrameCapture& a, const FrameCapture& b) {
  int most = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) most = std::max(most, Difference(a.At(x, y), b.At(x, y)));
  return most;
}
bool RowsOfOneColour(const FrameCapture& f) {
  for (int y = 0; y < f.height; ++y)
    for (int x = 1; x < f.width; ++x)
      if (!(f.At(x, y) == f.At(0, y))) return false;
  return true;
}

TEST_F(RenderPathsTest, AGradientStretchedPastTheScreenDrawsAsTheStretchDoes) {
  // A sky: 40 rows, a flat band, a ramp, a flat band, stretched 20 screen pixels per row past every edge.
  auto sky = Texture::Create(16, 40, "sky");
  for (int y = 0; y < 40; ++y) {
    float t = std::clamp((y - 12) / 16.0f, 0.0f, 1.0f);
    for (int x = 0; x < 16; ++x) sky->SetPixel(x, y, Color{0.99f - 0.5f * t, 0.91f - 0.1f * t, 0.77f + 0.12f * t, 1});
  }
  sky->Apply();
  ASSERT_NE(sky->RowColors(), nullptr);
  AddSprite(sky, {0, 0, 0}, 0, 1);
  FrameCapture plain, fast;
  DrawBoth(&plain, &fast);
  EXPECT_TRUE(RowsOfOneColour(fast));
  // Each screen row is the stretch's colour there, up to rounding (measured: 1 level; half a texel row
  // off would be 4).
  EXPECT_LE(LargestDifference(plain, fast), 2);
  sky->SetPixel(0, 20, Color::Red());
  sky->Apply();
  EXPECT_EQ(sky->RowColors(), nullptr) << "a changed row is no longer one colour";
}

TEST_F(RenderPathsTest, MirroredPicturesDrawWhatThePlainBatchesDraw) {
  // Stretched pictures mirrored left-right, top-bottom and both, one reaching past the screen, one tinted.
  auto* a = AddSprite(Checker(64, 16), {1.5f, -1.0f, 0}, 1, 8);
  a->flipX = true;
  auto* b = AddSprite(Checker(24, 16), {-2.0f, 2.5f, 0}, 2, 4);
  b->flipY = true;
  b->color = {0.8f, 0.9f, 1, 1};
  auto* c = AddSprite(Checker(32, 32), {3.5f, 3.5f, 0}, 3, 10);
  c->flipX = c->flipY = true;
  FrameCapture plain, fast;
  DrawBoth(&plain, &fast);
  ExpectSameUpToEdges(plain, fast, 0.4);
  // And after the picture changes, the twin follows it.
  auto tex = a->sprite->texture();
  for (int y = 0; y < tex->height(); ++y)
    for (int x = 0; x < tex->width(); ++x) tex->SetPixel(x, y, Color::White());
  tex->Apply();
  EXPECT_TRUE(wftest::PixelIs(Frame(), Sx(1.5f), Sy(-1.0f), wftest::kWhite));
}

TEST_F(RenderPathsTest, KeptPicturesAndFillsFollowChangedPixels) {
  auto stretched = Checker(32, 32);
  AddSprite(stretched, {0, 0, 0}, 0, 2);  // 10 pixels per texel, past every screen edge
  auto tile = Solid(2, 2, Color::Red());
  AddSprite(tile, {0, 0, 0}, 1, 1);  // 40 × 40 pixels in the middle
  Frame();
  Frame();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) stretched->SetPixel(x, y, Color::White());
  stretched->Apply();
  tile->SetPixel(0, 0, Color{0, 0, 1, 1});
  tile->SetPixel(1, 0, Color{0, 0, 1, 1});
  tile->SetPixel(0, 1, Color{0, 0, 1, 1});
  tile->SetPixel(1, 1, Color{0, 0, 1, 1});
  tile->Apply();
  FrameCapture f = Frame();
  EXPECT_TRUE(wftest::PixelIs(f, 10, 10, wftest::kWhite));
  EXPECT_TRUE(wftest::PixelIs(f, 100, 100, wftest::kBlue));
  f = Frame();  // and again, from the picture kept at the new pixels
  EXPECT_TRUE(wftest::PixelIs(f, 10, 190, wftest::kWhite));
}

TEST_F(RenderPathsTest, AHugeTurnedSpritePartlyOffScreenDrawsWithoutCrashing) {
  // 5000 pixels across at 0.3 rad, its right edge through the middle of the screen, the rest far outside.
  const float a = 0.3f;
  auto* sr = AddSprite(Checker(64, 64), {-125 * std::cos(a), -125 * std::sin(a), 0}, 0, 64.0f / 250.0f);
  sr->transform().SetRotation(a * kRad2Deg);
  FrameCapture plain, fast;
  DrawBoth(&plain, &fast);
  ExpectSameUpToEdges(plain, fast, 0.4);
  EXPECT_NE(fast.At(20, 100), wftest::kBlack) << "left of the edge: covered";
  EXPECT_TRUE(wftest::PixelIs(fast, 180, 100, wftest::kBlack)) << "right of the edge: clear";
}

}  // namespace
