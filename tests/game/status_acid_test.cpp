// Acid and ice on the real figure's pictures: each acid hit leaves a stain of its colour with a hole in the
// middle, in the limb's picture and its overlay; a part takes at most seven, at least 0.1 s apart. Ice
// tints a disc of the limb's own picture.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "environment/painting/quarn_sprite.h"
#include "status_fixture.h"

using namespace Wreckfall;
using Environment::QuarnSprite;

namespace {

const engine::Color kAcid = engine::Color::From8(124, 179, 66);

// Copies the whole texture behind the sprite by value, row by row, so two snapshots taken at
// different times can be compared even when the sprite pointer has not changed.
std::vector<engine::Color32> Pixels(const engine::SpriteRenderer& sr) {
  const engine::Texture& t = *sr.sprite->texture();
  std::vector<engine::Color32> v;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) v.push_back(t.GetPixel32(x, y));
  return v;
}

class AcidTest : public wftest::StatusTest {
 protected:
  void SetUp() override {
    StatusTest::SetUp();
    StartRun();
  }
  // A point on the limb's axis, a fraction of the way from its middle towards its top.
  static engine::Vec2 OnLimb(BodyPart* p, float along) {
    // The offset is in the limb's local space, so the point follows a turned limb: along = -0.9
    // gives 0.27 units below its middle, 0.5 gives 0.15 above.
    return p->transform().TransformPoint(engine::Vec3(0, along * 0.3f, 0)).xy();
  }
  static engine::Color32 At(const engine::SpriteRenderer& sr, engine::Vec2 world) {
    QuarnSprite::Pixel px = QuarnSprite::HitPixel(*sr.sprite, sr.transform(), engine::Vec3(world, 0));
    return sr.sprite->texture()->GetPixel32(px.x, px.y);
  }
};

// The gap is in seconds between two hits on one arm; taken is the hitAcidCount expected after
// both.
struct SpacingCase {
  float gap;
  int taken;
};
class AcidSpacingTest : public AcidTest, public ::testing::WithParamInterface<SpacingCase> {};

}  // namespace

TEST_F(AcidTest, SevenHitsStainAndHoleTheLimbAndAnEighthLeavesItUnchanged) {
  BodyPart* thigh = Part("right_thigh");
  engine::Random::Seed(3);
  for (int i = 0; i < 7; ++i) {
    RunSeconds(0.15);
    // Steps through -0.9, -0.6 and so on up to 0.9, which puts the seven hits 0.09 local units
    // apart along the limb, so each one is checked at a fresh spot.
    const engine::Vec2 at = OnLimb(thigh, -0.9f + 0.3f * static_cast<float>(i));
    const engine::SpritePtr before = thigh->normalSR->sprite;
    thigh->HitByAxit(at, kAcid);
    EXPECT_EQ(thigh->hitAcidCount, i + 1);
    EXPECT_NE(thigh->normalSR->sprite, before) << "hit " << i << " paints a new picture";
    EXPECT_EQ(At(*thigh->normalSR, at).a, 0) << "hit " << i << ": a hole in the middle";
    EXPECT_EQ(At(*thigh->hitSR, at).a, 0) << "hit " << i << ": the overlay has the hole too";
  }
  // The stains: acid-coloured pixels around the holes.
  int stained = 0;
  const engine::Color32 acid = engine::Color32::From(kAcid);
  // The match is exact and needs full opacity, so cleared pixels are left out. The bound of 14
  // means more than two pixels per stain on average.
  for (const engine::Color32& c : Pixels(*thigh->normalSR)) stained += c.a == 255 && c.r == acid.r && c.g == acid.g && c.b == acid.b;
  EXPECT_GT(stained, 14) << "seven stains";

  // Waits out the spacing once more, so that only the limit of seven can be what refuses the
  // eighth hit.
  RunSeconds(0.15);
  const engine::SpritePtr sprite = thigh->normalSR->sprite, overlay = thigh->hitSR->sprite;
  // Pixels are kept as well as the pointers: equal pointers alone would miss paint applied in
  // place to the same texture.
  const std::vector<engine::Color32> picture = Pixels(*thigh->normalSR), hit = Pixels(*thigh->hitSR);
  thigh->HitByAxit(OnLimb(thigh, 0.5f), kAcid);
  EXPECT_EQ(thigh->hitAcidCount, 7);
  EXPECT_EQ(thigh->normalSR->sprite, sprite);
  EXPECT_EQ(thigh->hitSR->sprite, overlay);
  EXPECT_EQ(Pixels(*thigh->normalSR), picture) << "the eighth hit paints nothing";
  EXPECT_EQ(Pixels(*thigh->hitSR), hit);
}

TEST_P(AcidSpacingTest, HitsAtLeastATenthOfASecondApart) {
  BodyPart* arm = Part("left_upperarm");
  RunSeconds(0.2);
  arm->HitByAxit(OnLimb(arm, 0), kAcid);
  RunSeconds(GetParam().gap);
  arm->HitByAxit(OnLimb(arm, 0.5f), kAcid);
  EXPECT_EQ(arm->hitAcidCount, GetParam().taken) << GetParam().gap;
}

// 0.05 s is under the 0.1 s spacing, so the second hit is dropped and the count stays 1; 0.15 s is
// over it, so both count.
INSTANTIATE_TEST_SUITE_P(Gaps, AcidSpacingTest, ::testing::Values(SpacingCase{0.05f, 1}, SpacingCase{0.15f, 2}));

TEST_F(AcidTest, IceTintsADiscOfTheLimbsOwnPicture) {
  BodyPart* leg = Part("left_leg");
  BodyPart* other = Part("right_leg");
  // Taken before the tint: if both legs drew from one texture and it were painted in place, this
  // copy would show it.
  const std::vector<engine::Color32> otherBefore = Pixels(*other->normalSR);
  const engine::Color ice = engine::Color::From8(126, 200, 227);
  const engine::Vec2 at = OnLimb(leg, 0);
  leg->ChangerNormalSpriteColor(at, ice, 5, 1);
  const engine::Color32 c = At(*leg->normalSR, at), want = engine::Color32::From(ice);
  EXPECT_TRUE(c.r == want.r && c.g == want.g && c.b == want.b) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  EXPECT_EQ(Pixels(*other->normalSR), otherBefore) << "the other leg keeps its picture";
}
