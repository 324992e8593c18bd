// Meshes, lines, trails and screen-space geometry on the software renderer.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render_fixture.h"

using namespace engine;
using wftest::PixelIs;

namespace {

class GeometryRenderTest : public wftest::RenderTest {
 protected:
  MeshRenderer* AddMesh(std::vector<Vec3> verts, std::vector<int> tris, Vec3 pos = {}) {
    auto* g = GameObject::Create("mesh");
    g->transform().SetPosition(pos);
    auto* mr = g->AddComponent<MeshRenderer>();
    mr->mesh = std::make_shared<Mesh>();
    mr->mesh->vertices = std::move(verts);
    mr->mesh->triangles = std::move(tris);
    return mr;
  }
};

TEST_F(GeometryRenderTest, MeshFillsItsTrianglesOnly) {
  // A right triangle with its right angle at the lower left, 4 units on each side, moved by its transform.
  auto* mr = AddMesh({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, {0, 1, 2}, {-2, -2, 0});
  mr->color = Color(0, 1, 0);
  auto f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(-1.5f), Sy(-1.5f), wftest::kGreen));
  EXPECT_TRUE(PixelIs(f, Sx(-0.2f), Sy(-0.2f), wftest::kGreen));  // just below the hypotenuse
  EXPECT_TRUE(PixelIs(f, Sx(0.2f), Sy(0.2f), wftest::kBlack));    // just above it
  EXPECT_TRUE(PixelIs(f, Sx(-2.3f), Sy(0), wftest::kBlack));

  // Vertex colours × material colour; a triangle with a bad index is dropped, the others stay.
  mr->mesh->vertices.push_back({4, 4, 0});
  mr->mesh->triangles = {1, 3, 2, 0, 1, 9};
  mr->mesh->colors = {Color::White(), Color::White(), Color::White(), Color::White()};
  mr->material = Material::Create({1, 0, 0, 1});
  mr->color = Color::White();
  f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(1.5f), Sy(1.5f), wftest::kRed));
  EXPECT_TRUE(PixelIs(f, Sx(-1.5f), Sy(-1.5f), wftest::kBlack));
  mr->mesh->colors[3] = Color::Black();
  f = Frame();
  EXPECT_LT(f.At(Sx(1.8f), Sy(1.8f)).r + 100, f.At(Sx(1.8f), Sy(-1.0f)).r);  // darker towards the black corner

  // A translucent mesh blends over what is behind it.
  AddSprite(Solid(200, 200, Color(0, 0, 1)), {0, 0, 1}, -1);
  mr->mesh->colors.clear();
  mr->color = {1, 1, 1, 0.5f};
  f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(1.5f), Sy(1.5f), {128, 0, 128, 255}));
  EXPECT_TRUE(PixelIs(f, Sx(-1.5f), Sy(-1.5f), wftest::kBlue));
}

TEST_F(GeometryRenderTest, LineRunsThroughItsPointsWithItsWidthAndColours) {
  auto* g = GameObject::Create("line");
  auto* lr = g->AddComponent<LineRenderer>();
  lr->SetPositionCount(3);
  lr->SetPosition(0, {-4, 0, 0});
  lr->SetPosition(1, {0, 0, 0});
  lr->SetPosition(2, {0, 4, 0});
  lr->startWidth = lr->endWidth = 0.5f;
  lr->startColor = Color::Red();
  lr->endColor = Color(0, 0, 1);
  auto f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(-3.9f), Sy(0), wftest::kRed, 20));
  EXPECT_TRUE(PixelIs(f, Sx(0), Sy(3.9f), wftest::kBlue, 20));
  EXPECT_TRUE(PixelIs(f, Sx(-2), Sy(0.1f), {191, 0, 64, 255}, 20));   // a quarter along the length
  EXPECT_TRUE(PixelIs(f, Sx(-2), Sy(0.4f), wftest::kBlack));          // outside the half width
  EXPECT_TRUE(PixelIs(f, Sx(0.2f), Sy(0.2f), {128, 0, 128, 255}, 40)); // the mitred corner is filled
  EXPECT_TRUE(PixelIs(f, Sx(2), Sy(2), wftest::kBlack));

  // Local points move with the object.
  lr->useWorldSpace = false;
  g->transform().SetPosition(Vec3(0, -3, 0));
  f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(-2), Sy(0), wftest::kBlack));
  EXPECT_FALSE(PixelIs(f, Sx(-2), Sy(-3), wftest::kBlack));
}

TEST_F(GeometryRenderTest, TrailDropsPointsThatExpireAndClears) {
  auto* g = GameObject::Create("trail");
  auto* tr = g->AddComponent<TrailRenderer>();
  tr->time = 0.5f;
  tr->startWidth = tr->endWidth = 0.4f;
  tr->startColor = tr->endColor = Color::White();
  tr->minVertexDistance = 0.1f;
  for (int i = 0; i < 10; ++i) {
    g->transform().SetPosition(Vec3(-4.0f + i * 0.5f, 0, 0));
    RunFrames(1);
  }
  EXPECT_EQ(tr->positionCount(), 10);
  auto f = CaptureFrame();
  EXPECT_TRUE(PixelIs(f, Sx(-1), Sy(0), wftest::kWhite));
  // Standing still: no new points, old ones pass their time and go.
  RunSeconds(0.6);
  EXPECT_EQ(tr->positionCount(), 1);
  EXPECT_TRUE(PixelIs(CaptureFrame(), Sx(-1), Sy(0), wftest::kBlack));
  tr->Clear();
  EXPECT_EQ(tr->positionCount(), 0);
}

TEST_F(GeometryRenderTest, ScreenGeometryDrawsOverTheWorldInLayerOrderAndClips) {
  AddSprite(Solid(200, 200, Color::Red()), {0, 0, 0});  // fills the screen
  auto quad = [](float x, float y, float s, Color c, int layer, const Rect* clip) {
    Vertex2D v[4] = {{{x, y}, c, {0, 0}}, {{x + s, y}, c, {1, 0}}, {{x + s, y + s}, c, {1, 1}}, {{x, y + s}, c, {0, 1}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SubmitScreenGeometry(nullptr, v, 4, idx, 6, layer, clip);
  };
  Rect clip{50, 50, 20, 20};
  int id = ScreenPass().Add([&] {
    quad(10, 10, 60, Color(0, 1, 0), 2, nullptr);  // submitted first, drawn last (higher layer)
    quad(40, 40, 60, Color(0, 0, 1), 1, nullptr);
    quad(120, 120, 60, Color::White(), 0, &clip);  // only the part inside the clip shows
  });
  auto f = Frame();
  EXPECT_TRUE(PixelIs(f, 20, 20, wftest::kGreen));    // lower-left origin, y up
  EXPECT_TRUE(PixelIs(f, 60, 60, wftest::kGreen));    // green over blue
  EXPECT_TRUE(PixelIs(f, 90, 90, wftest::kBlue));
  EXPECT_TRUE(PixelIs(f, 150, 150, wftest::kRed));    // white quad clipped away
  EXPECT_TRUE(PixelIs(f, 195, 5, wftest::kRed));
  ScreenPass().Remove(id);
  // Nothing submitted: the world alone.
  EXPECT_TRUE(PixelIs(Frame(), 20, 20, wftest::kRed));

  // A textured quad samples with uv (0, 0) at the texture's lower-left.
  auto tex = Texture::Create(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      tex->SetPixel(x, y, y < 4 ? (x < 4 ? Color(0, 1, 0) : Color(0, 0, 1)) : (x < 4 ? Color::White() : Color::Black()));
  tex->SetFilterMode(FilterMode::Point);
  tex->Apply();
  id = ScreenPass().Add([&] {
    Vertex2D v[4] = {{{0, 0}, Color::White(), {0, 0}}, {{100, 0}, Color::White(), {1, 0}},
                     {{100, 100}, Color::White(), {1, 1}}, {{0, 100}, Color::White(), {0, 1}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SubmitScreenGeometry(tex.get(), v, 4, idx, 6, 0);
  });
  f = Frame();
  EXPECT_TRUE(PixelIs(f, 25, 25, wftest::kGreen));
  EXPECT_TRUE(PixelIs(f, 75, 25, wftest::kBlue));
  EXPECT_TRUE(PixelIs(f, 25, 75, wftest::kWhite));
  ScreenPass().Remove(id);
}

}  // namespace
