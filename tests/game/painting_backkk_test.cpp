// The scratch picture: it paints on a private copy of its sprite, erasing a ragged disc wherever the
// player presses, by mouse or by touch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/presentation.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "environment/painting/backkk.h"
#include "support/engine_fixture.h"
#include "support/headless_screen.h"

using engine::Vec2;
using engine::Vec3;
using Wreckfall::Environment::Backkk;

namespace {

// Sets up a camera, a plain 60 by 40 picture and a Backkk component that paints on it, then
// compares pixels before and after each stroke. Presses travel the whole input path: a world point
// is turned into a screen point, injected as a click or touch, and handled during the next frames.
// The soft stroke test calls the painting method directly instead. The original sprite is kept so
// that tests can tell it from the copy.
class BackkkTest : public wftest::EngineTest {
 protected:
  void AfterInit() override {
    wftest::InstallHeadlessScreen(400, 400);
    auto* c = engine::GameObject::Create("Main Camera");
    c->SetTag("MainCamera");
    c->transform().SetPosition(Vec3(0, 0, -10));
    cam = c->AddComponent<engine::Camera>();
    // The view is 2 units high over 400 screen pixels, so one unit covers 200 of them and the 0.6
    // by 0.4 picture fits well inside.
    cam->orthographicSize = 1;

    auto tex = engine::Texture::Create(60, 40, "scratch");
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) tex->SetPixel32(x, y, {250, 200, 20, 255});
    // With a centred pivot and 100 pixels per unit, the object's position falls on pixel (30, 20),
    // and 0.01 units is one pixel.
    original = engine::Sprite::Create(tex, {0.5f, 0.5f}, 100);
    picture = engine::GameObject::Create("Scratch");
    picture->transform().SetPosition(Vec3(0.2f, 0.1f, 0));
    renderer = picture->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = original;
    scratch = picture->AddComponent<Backkk>();
    scratch->radius = 3;
    // Gives the component a frame to make its copy, which the tests read straight away.
    RunFrames(1);
  }
  Vec2 ScreenOf(Vec3 world) const { return cam->WorldToScreenPoint(world).xy(); }
  engine::Texture& Own() const { return *scratch->textureSprite; }

  engine::Camera* cam = nullptr;
  engine::GameObject* picture = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
  Backkk* scratch = nullptr;
  engine::SpritePtr original;
};

TEST_F(BackkkTest, ShowsAPrivateCopyOfItsPicture) {
  ASSERT_TRUE(scratch->textureSprite);
  EXPECT_EQ(renderer->sprite, scratch->mSprite);
  EXPECT_EQ(scratch->spriteOrigin, original);
  EXPECT_NE(renderer->sprite->texture(), original->texture());
  EXPECT_EQ(scratch->texWidth, 60);
  EXPECT_EQ(scratch->texHeight, 40);
  EXPECT_EQ(scratch->pivotMatrixTexture, (Wreckfall::Environment::QuarnSprite::Pixel{30, 20}));
  EXPECT_EQ(renderer->sprite->pixelsPerUnit(), 100);
}

TEST_F(BackkkTest, APressErasesARaggedDiscUnderThePointerAndLeavesTheOriginalWhole) {
  std::vector<engine::Color32> before = original->texture()->GetPixels32();
  // 0.1 right and 0.05 below the picture's pivot: pixel (40, 15) of the copy.
  engine::Input::InjectClick(ScreenOf(Vec3(0.3f, 0.05f, 0)));
  RunFrames(3);
  EXPECT_EQ(Own().GetPixel32(40, 15).a, 0);
  EXPECT_EQ(Own().GetPixel32(41, 16).a, 0) << "inside the hard core";
  // Four pixels from the centre at (40, 15), against a radius of 3.
  EXPECT_EQ(Own().GetPixel32(44, 15).a, 255) << "beyond the radius";
  EXPECT_EQ(Own().GetPixel32(10, 10).a, 255);
  EXPECT_EQ(original->texture()->GetPixels32(), before);

  // One press, one disc: holding the button does not keep erasing.
  std::vector<engine::Color32> after = Own().GetPixels32();
  RunFrames(3);
  EXPECT_EQ(Own().GetPixels32(), after);
}

TEST_F(BackkkTest, ATouchErasesTooAndAPressBesideThePictureChangesNothing) {
  // 0.2 left of the pivot at 100 pixels per unit is 20 pixels, so the disc is centred on (10, 20).
  engine::Input::InjectTouchDown(1, ScreenOf(Vec3(0.0f, 0.1f, 0)));
  RunFrames(2);
  EXPECT_EQ(Own().GetPixel32(10, 20).a, 0);
  engine::Input::InjectTouchUp(1, ScreenOf(Vec3(0.0f, 0.1f, 0)));
  RunFrames(2);

  std::vector<engine::Color32> before = Own().GetPixels32();
  // The picture spans -0.1 to 0.5 across and -0.1 to 0.3 up, so this point misses it while still
  // being on screen.
  engine::Input::InjectClick(ScreenOf(Vec3(-0.8f, -0.8f, 0)));
  RunFrames(3);
  EXPECT_EQ(Own().GetPixels32(), before);
}

TEST_F(BackkkTest, SoftStrokesBlendTowardTheColourAndSkipNearlyClearPixels) {
  Own().SetPixel32(33, 20, {250, 200, 20, 20});  // nearly clear: left alone
  // The seed makes any random choice in the stroke repeatable.
  engine::Random::Seed(4);
  scratch->ApplyEffectToTexture(Vec2(0.2f, 0.1f), engine::Color(0, 0, 1, 1), 5, 0.6f);
  EXPECT_EQ(Own().GetPixel32(30, 20).a, 0) << "core (radius round(0.2 * 5) = 1)";
  // Two pixels out is past the core but within the radius of 5, so the pixel is blended: blue
  // rises from 20 and red falls from 250.
  engine::Color32 ring = Own().GetPixel32(32, 20);
  EXPECT_GT(ring.b, 20);
  EXPECT_LT(ring.r, 250);
  // Three pixels out is also in the ring, so only its low alpha can have spared it.
  EXPECT_EQ(Own().GetPixel32(33, 20), (engine::Color32{250, 200, 20, 20}));
  EXPECT_EQ(Own().GetPixel32(36, 20), (engine::Color32{250, 200, 20, 255}));
}

}  // namespace
