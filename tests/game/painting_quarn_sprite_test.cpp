// Painting into a limb's picture: where a world point lands in the texture, the hard core and the ragged
// or soft rim, discs that reach past the picture, absent input, and the copy skins paint on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/sprites.h"
#include "environment/painting/quarn_sprite.h"
#include "environment/vexo_helper.h"
#include "support/engine_fixture.h"

using engine::Color32;
using engine::Vec3;
using Wreckfall::Environment::QuarnSprite;
using Wreckfall::Environment::VexoHelper;

namespace {

constexpr Color32 kPaint{200, 120, 40, 255};

class PaintingTest : public wftest::EngineTest {
 protected:
  // An opaque w x h picture over its whole texture, pivot in pixels, shown by an object at the origin.
  engine::SpritePtr Picture(int w, int h, engine::Vec2 pivotPixels = {-1, -1}, float ppu = 100) {
    auto tex = engine::Texture::Create(w, h, "picture");
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) tex->SetPixel32(x, y, kPaint);
    tex->Apply();
    if (pivotPixels.x < 0) pivotPixels = {w / 2.0f, h / 2.0f};
    return engine::Sprite::Create(tex, {pivotPixels.x / w, pivotPixels.y / h}, ppu);
  }
  engine::Transform& Holder() {
    if (!holder) holder = engine::GameObject::Create("limb");
    return holder->transform();
  }
  // World position of texture pixel (x, y)'s centre for a sprite shown by Holder() unrotated at the origin.
  static Vec3 WorldOfPixel(const engine::Sprite& s, float x, float y) {
    engine::Vec2 p = s.pivotPixels();
    return {(x - p.x) / s.pixelsPerUnit(), (y - p.y) / s.pixelsPerUnit(), 0};
  }
  static bool Cleared(const engine::Texture& t, int x, int y) { return t.GetPixel32(x, y).a == 0; }
  static int ChangedPixels(const engine::Texture& t) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) n += t.GetPixel32(x, y) == kPaint ? 0 : 1;
    return n;
  }
  engine::GameObject* holder = nullptr;
};

TEST_F(PaintingTest, TheHitLandsOnThePixelUnderTheWorldPointThroughTheLimbsTransform) {
  // A 30 x 20 picture, pivot at (6, 10), on a limb moved, turned and doubled in size.
  engine::SpritePtr s = Picture(30, 20, {6, 10});
  engine::Transform& t = Holder();
  t.SetPosition(Vec3(3, -1, 0));
  t.SetRotation(90);
  t.SetLocalScale({2, 2, 1});
  // Texture pixel (17, 4) is 0.11 right and 0.06 down of the pivot in the limb's own units.
  Vec3 world = t.TransformPoint(Vec3(0.11f, -0.06f, 0));
  EXPECT_EQ(QuarnSprite::HitPixel(*s, t, world), (QuarnSprite::Pixel{17, 4}));

  engine::SpritePtr out = QuarnSprite::ClearPixelInSprite(s, &t, world, 1, 1);
  EXPECT_TRUE(Cleared(*s->texture(), 17, 4));
  // Nothing further than one pixel from it changed.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x)
      if (std::abs(x - 17) + std::abs(y - 4) > 1) EXPECT_EQ(s->texture()->GetPixel32(x, y), kPaint) << x << "," << y;

  // The result is a new sprite over the same texture with the same pivot and scale.
  ASSERT_TRUE(out);
  EXPECT_NE(out.get(), s.get());
  EXPECT_EQ(out->texture(), s->texture());
  EXPECT_EQ(out->rect(), s->rect());
  EXPECT_EQ(out->pivot(), s->pivot());
  EXPECT_EQ(out->pixelsPerUnit(), s->pixelsPerUnit());
}

TEST_F(PaintingTest, PivotAndCentreRoundHalvesToEven) {
  // 2 pixels per unit keeps the halves exact. The pivot 4.5 rounds to 4; then 4 + 0.5 -> 4, 4 + 1.5 -> 6,
  // 4 + 2.5 -> 6, 4 - 0.5 -> 4.
  engine::SpritePtr s = Picture(9, 9, {-1, -1}, 2);
  engine::Transform& t = Holder();
  EXPECT_EQ(QuarnSprite::HitPixel(*s, t, Vec3(0, 0, 0)), (QuarnSprite::Pixel{4, 4}));
  EXPECT_EQ(QuarnSprite::HitPixel(*s, t, Vec3(0.25f, 0.75f, 0)), (QuarnSprite::Pixel{4, 6}));
  EXPECT_EQ(QuarnSprite::HitPixel(*s, t, Vec3(1.25f, -0.25f, 0)), (QuarnSprite::Pixel{6, 4}));
}

TEST_F(PaintingTest, RadiusOneHardnessOneClearsTheCentreAlwaysTheFourNeighboursHalfTheTimeAndNeverTheDiagonals) {
  engine::Random::Seed(7);
  constexpr int kTrials = 2000;
  int centre = 0, diagonals = 0;
  int neighbours[4] = {};
  const int nx[4] = {1, -1, 0, 0}, ny[4] = {0, 0, 1, -1};
  for (int i = 0; i < kTrials; ++i) {
    engine::SpritePtr s = Picture(9, 9);
    QuarnSprite::ClearPixelInSprite(s, &Holder(), WorldOfPixel(*s, 4, 4), 1, 1);
    const engine::Texture& t = *s->texture();
    centre += Cleared(t, 4, 4);
    for (int k = 0; k < 4; ++k) neighbours[k] += Cleared(t, 4 + nx[k], 4 + ny[k]);
    diagonals += Cleared(t, 3, 3) + Cleared(t, 5, 3) + Cleared(t, 3, 5) + Cleared(t, 5, 5);
    ASSERT_LE(ChangedPixels(t), 5);
  }
  EXPECT_EQ(centre, kTrials);
  EXPECT_EQ(diagonals, 0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_GT(neighbours[k], kTrials * 0.45) << "neighbour " << k;
    EXPECT_LT(neighbours[k], kTrials * 0.55) << "neighbour " << k;
  }
}

TEST_F(PaintingTest, TheHardCoreIsSixtyPercentOfTheRadiusAndNothingBeyondTheRadiusChanges) {
  struct Case { int radius, core; };
  for (Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 2}}) {
    engine::Random::Seed(11);
    std::vector<int> clearedAtCore(64, 0);
    int ringSurvived = 0, ringCleared = 0;
    for (int trial = 0; trial < 200; ++trial) {
      engine::SpritePtr s = Picture(21, 21);
      QuarnSprite::ClearPixelInSprite(s, &Holder(), WorldOfPixel(*s, 10, 10), c.radius, 1);
      const engine::Texture& t = *s->texture();
      for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
          float d = std::hypot(static_cast<float>(x - 10), static_cast<float>(y - 10));
          bool cleared = Cleared(t, x, y);
          if (d > c.radius) ASSERT_FALSE(cleared) << "radius " << c.radius << " at " << x << "," << y;
          else if (d < c.core) ASSERT_TRUE(cleared) << "radius " << c.radius << " core at " << x << "," << y;
          else (cleared ? ringCleared : ringSurvived)++;
        }
    }
    // The ring (core radius <= d <= radius) is ragged: some of it stays, some goes.
    EXPECT_GT(ringSurvived, 0) << "radius " << c.radius;
    EXPECT_GT(ringCleared, 0) << "radius " << c.radius;
  }
}

TEST_F(PaintingTest, SoftHardnessClearsTheCoreAndFadesTheRing) {
  engine::Random::Seed(3);
  engine::SpritePtr s = Picture(21, 21);
  // hardness 0.9, radius 5: core radius round(2.5) = 2.
  QuarnSprite::ClearPixelInSprite(s, &Holder(), WorldOfPixel(*s, 10, 10), 5, 0.9f);
  const engine::Texture& t = *s->texture();
  EXPECT_TRUE(Cleared(t, 10, 10));
  EXPECT_TRUE(Cleared(t, 11, 11));
  // Ring pixels are faded, not removed: dimmer near the core than at the rim.
  uint8_t nearCore = t.GetPixel32(12, 10).a, atRim = t.GetPixel32(15, 10).a;
  EXPECT_GT(nearCore, 0);
  EXPECT_LT(nearCore, atRim);
  EXPECT_EQ(t.GetPixel32(16, 10), kPaint);
}

TEST_F(PaintingTest, ColourPaintsTheCoreAndRaggedRimOrBlendsSoftly) {
  const engine::Color acid = engine::Color::From8(124, 179, 66);
  engine::Random::Seed(5);
  engine::SpritePtr s = Picture(21, 21);
  s->texture()->SetPixel32(11, 10, {});  // a hole already there
  QuarnSprite::ChangerColorSprite(s, &Holder(), WorldOfPixel(*s, 10, 10), acid, 3, 1);
  const engine::Texture& t = *s->texture();
  EXPECT_EQ(t.GetPixel32(10, 10), Color32::From(acid));
  EXPECT_EQ(t.GetPixel32(11, 10), Color32{}) << "a stain does not fill a hole (nor paint beside the limb)";
  EXPECT_EQ(t.GetPixel32(11, 11), Color32::From(acid));
  EXPECT_EQ(t.GetPixel32(14, 10), kPaint);
  int ring = 0;
  for (auto [x, y] : {std::pair{13, 10}, {7, 10}, {10, 13}, {10, 7}, {12, 12}, {8, 8}, {12, 8}, {8, 12}})
    ring += t.GetPixel32(x, y) == Color32::From(acid);
  EXPECT_GT(ring, 0);
  EXPECT_LT(ring, 8);

  // Soft: the ring moves part of the way toward the colour.
  engine::SpritePtr soft = Picture(21, 21);
  QuarnSprite::ChangerColorSprite(soft, &Holder(), WorldOfPixel(*soft, 10, 10), acid, 5, 0.6f);
  Color32 mid = soft->texture()->GetPixel32(13, 10);
  EXPECT_NE(mid, kPaint);
  EXPECT_NE(mid, Color32::From(acid));
  EXPECT_EQ(mid.a, 255);
}

TEST_F(PaintingTest, ADiscPartlyOutsideThePictureChangesOnlyPixelsInsideIt) {
  engine::Random::Seed(9);
  engine::SpritePtr s = Picture(8, 8);
  // Centred on the lower-left corner pixel, and one centred two pixels beyond the right edge.
  QuarnSprite::ClearPixelInSprite(s, &Holder(), WorldOfPixel(*s, 0, 0), 3, 1);
  QuarnSprite::ClearPixelInSprite(s, &Holder(), WorldOfPixel(*s, 9, 5), 3, 1);
  const engine::Texture& t = *s->texture();
  EXPECT_TRUE(Cleared(t, 0, 0));
  EXPECT_TRUE(Cleared(t, 1, 1));
  int changed = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      if (t.GetPixel32(x, y) == kPaint) continue;
      ++changed;
      EXPECT_TRUE(std::hypot(x, y) <= 3 || std::hypot(x - 9, y - 5) <= 3) << x << "," << y;
    }
  EXPECT_GT(changed, 4);

  // On a sheet the disc stays inside the sprite's own rectangle: neighbours on the sheet are untouched.
  auto sheet = engine::Texture::Create(20, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) sheet->SetPixel32(x, y, kPaint);
  auto right = engine::Sprite::Create(sheet, engine::Rect{10, 0, 10, 10}, {0.5f, 0.5f}, 100);
  engine::SpritePtr out = QuarnSprite::ClearPixelInSprite(right, &Holder(), WorldOfPixel(*right, 0, 5), 3, 1);
  EXPECT_TRUE(Cleared(*sheet, 10, 5));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(sheet->GetPixel32(x, y), kPaint) << x << "," << y;
  EXPECT_EQ(out->rect(), right->rect());
}

TEST_F(PaintingTest, AbsentSpriteOrTransformIsReturnedUnchanged) {
  EXPECT_EQ(QuarnSprite::ClearPixelInSprite(nullptr, &Holder(), {}, 1, 1), nullptr);
  EXPECT_EQ(QuarnSprite::ChangerColorSprite(nullptr, &Holder(), {}, engine::Color::Red(), 1, 1), nullptr);
  engine::SpritePtr s = Picture(5, 5);
  EXPECT_EQ(QuarnSprite::ClearPixelInSprite(s, nullptr, {}, 2, 1), s);
  EXPECT_EQ(ChangedPixels(*s->texture()), 0);
  // Far away or not a number: nothing painted, and no trouble.
  QuarnSprite::ClearPixelInSprite(s, &Holder(), Vec3(1e12f, -1e12f, 0), 3, 1);
  QuarnSprite::ChangerColorSprite(s, &Holder(), Vec3(NAN, 0, 0), engine::Color::Red(), 3, NAN);
  EXPECT_EQ(ChangedPixels(*s->texture()), 0);
}

TEST_F(PaintingTest, IsInsideMatrix2) {
  struct Case { int x, y; bool inside; };
  for (Case c : {Case{0, 0, true}, Case{3, 1, true}, Case{4, 1, false}, Case{3, 2, false}, Case{-1, 0, false},
                 Case{0, -1, false}})
    EXPECT_EQ(QuarnSprite::IsInsideMatrix2(c.x, c.y, 4, 2), c.inside) << c.x << "," << c.y;
}

TEST_F(PaintingTest, ConvertSpriteToTextureCopiesTheSpritesRectangleIntoAPointFilteredTexture) {
  auto sheet = engine::Texture::Create(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) sheet->SetPixel32(x, y, {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), 7, 255});
  auto s = engine::Sprite::Create(sheet, engine::Rect{2, 1, 3, 2}, {0.5f, 0.5f}, 100);
  engine::TexturePtr copy = VexoHelper::ConvertSpriteToTexture(s);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->width(), 3);
  EXPECT_EQ(copy->height(), 2);
  EXPECT_EQ(copy->filterMode(), engine::FilterMode::Point);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(copy->GetPixel32(x, y), sheet->GetPixel32(x + 2, y + 1));
  copy->SetPixel32(0, 0, {});
  EXPECT_EQ(sheet->GetPixel32(2, 1).a, 255) << "the copy is its own";
  EXPECT_EQ(VexoHelper::ConvertSpriteToTexture(nullptr), nullptr);
}

TEST_F(PaintingTest, APictureLoadedFromContentIsCopiedBeforeItIsPainted) {
  // A content sprite's texture is shared by everyone who loads it: painting must not reach them.
  engine::SpritePtr loaded = engine::Sprites::Load("Characters/Skins/default/normal/default#normal_1");
  ASSERT_TRUE(loaded);
  engine::Texture* shared = loaded->texture();
  std::vector<Color32> before = shared->GetPixels32();
  engine::Random::Seed(2);
  engine::SpritePtr out = QuarnSprite::ClearPixelInSprite(loaded, &Holder(), {}, 3, 1);
  ASSERT_TRUE(out);
  EXPECT_NE(out->texture(), shared);
  EXPECT_EQ(shared->GetPixels32(), before);
  EXPECT_EQ(out->texture()->width(), static_cast<int>(loaded->rect().width));
  EXPECT_TRUE(Cleared(*out->texture(), static_cast<int>(std::nearbyint(out->pivotPixels().x)),
                      static_cast<int>(std::nearbyint(out->pivotPixels().y))));
  // The painted copy is not a content sprite any more, so the next stroke goes into the same copy.
  engine::SpritePtr again = QuarnSprite::ClearPixelInSprite(out, &Holder(), Vec3(0.1f, 0, 0), 1, 1);
  EXPECT_EQ(again->texture(), out->texture());
}

}  // namespace
