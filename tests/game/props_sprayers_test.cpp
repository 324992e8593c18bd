// The sprayers and the flame thrower on the real playing scene: acid globs that wound a limb at most seven
// times and always splash once, ice shots that share a 0.2 s cool-down, and a flame whose damage object
// switches every 180 frames.
#include <gtest/gtest.h>

#include <vector>

#include "beams_fixture.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "props/bullets/ice_gun_bullet.h"
#include "props/guns/fire_gun.h"

namespace wftest {
namespace {

using Kind = Wreckfall::PoolManager::PrefabName;

// Throws pooled projectiles at the figure, or places a flame gun beside it, and checks wounds,
// score, freeze and burning frame by frame. Hits are observed from outside, by counting the active
// splash or burst objects in the pool before and after a throw. The acid tests also compare a
// limb's pictures, for which this helper copies the texture's pixels by value. The frame
// arithmetic rests on 90 frames per second.
std::vector<engine::Color32> Pixels(const engine::SpriteRenderer& sr) {
  const engine::Texture& t = *sr.sprite->texture();
  std::vector<engine::Color32> v;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) v.push_back(t.GetPixel32(x, y));
  return v;
}

// Adds one helper to the beam fixture. DropOn gives a glob at most 30 frames, a third of a second,
// to end; a glob still active then fails the test instead of hanging it.
class SprayerTest : public BeamsTest {
 protected:
  // Throws a glob from just above the limb straight down at it and waits until it is gone.
  void DropOn(Kind kind, BodyPart* p) {
    engine::GameObject* g = Throw(kind, At(p) + engine::Vec2{0, 0.7f}, At(p), 12);
    // Stops at the frame in which the glob ends, so the caller checks its splash right after the
    // hit.
    for (int i = 0; i < 30 && g->activeSelf(); ++i) RunFrames(1);
    EXPECT_FALSE(g->activeSelf()) << "the glob ended on the limb";
  }
};

TEST_F(SprayerTest, AcidGlobsWoundALimbSevenTimesAndAnEighthLeavesItUnchangedEachSplashingOnce) {
  engine::Random::Seed(2);
  BodyPart* head = Part("head");
  RunSeconds(0.2);  // a limb takes acid 0.1 s after the last wound at the earliest, the first too
  for (int i = 0; i < 7; ++i) {
    // Read afresh in each round, so splashes of earlier globs that fade during the wait do not
    // upset the count.
    const int splashes = ActiveFromPool(Kind::AcidWeaponHit);
    const engine::SpritePtr picture = head->normalSR->sprite;
    DropOn(Kind::AcidWeaponBullet, head);
    EXPECT_EQ(head->hitAcidCount, i + 1);
    EXPECT_NE(head->normalSR->sprite, picture) << "glob " << i + 1 << " paints the limb's own picture";
    EXPECT_EQ(ActiveFromPool(Kind::AcidWeaponHit), splashes + 1) << "glob " << i + 1;
    // Longer than the 0.1 s between two wounds; a shorter wait could let the next glob hit without
    // counting.
    RunSeconds(0.12);
  }
  // Copies of the pixels, not sprite handles: painting done in place on the same sprite would
  // leave the handle equal and go unnoticed.
  const std::vector<engine::Color32> picture = Pixels(*head->normalSR), overlay = Pixels(*head->hitSR);
  const int splashes = ActiveFromPool(Kind::AcidWeaponHit);
  DropOn(Kind::AcidWeaponBullet, head);
  EXPECT_EQ(head->hitAcidCount, 7);
  EXPECT_EQ(Pixels(*head->normalSR), picture) << "the eighth glob paints nothing";
  EXPECT_EQ(Pixels(*head->hitSR), overlay);
  EXPECT_EQ(ActiveFromPool(Kind::AcidWeaponHit), splashes + 1) << "but it still splashes";
}

TEST_F(SprayerTest, AnAcidGlobThatMeetsNothingSplashesOnceWhenItsLifeEnds) {
  const int splashes = ActiveFromPool(Kind::AcidWeaponHit);
  engine::GameObject* g = Throw(Kind::AcidWeaponBullet, Figure() + engine::Vec2{0, 3}, Figure() + engine::Vec2{0, 30}, 8);
  // Together with the 0.15 s below this brackets the glob's life: still flying at 0.9 s, gone by
  // 1.05 s.
  RunSeconds(0.9);
  EXPECT_TRUE(g->activeSelf());
  EXPECT_EQ(ActiveFromPool(Kind::AcidWeaponHit), splashes);
  RunSeconds(0.15);
  EXPECT_FALSE(g->activeSelf());
  EXPECT_EQ(ActiveFromPool(Kind::AcidWeaponHit), splashes + 1);
  // A little more time, to catch a second splash that comes late.
  RunSeconds(0.1);
  EXPECT_EQ(ActiveFromPool(Kind::AcidWeaponHit), splashes + 1);
}

struct IceCase {
  const char* name;
  // The first shot hits a box away from the figure instead of the head.
  bool firstOnScenery;
  // Seconds from the first throw to the second.
  float gap;
  int scored;  // ice shots that damaged the figure
};

class IceCoolDownTest : public SprayerTest, public ::testing::WithParamInterface<IceCase> {};

TEST_P(IceCoolDownTest, IceShotsWithinTwoTenthsOfASecondCountOnceButAllBurst) {
  const IceCase& c = GetParam();
  StartRun();
  BodyPart* head = Part("head");
  const float before = damageScore();
  const int bursts = ActiveFromPool(Kind::IceGunHit);
  if (c.firstOnScenery) {
    // The box stands 6 to the left of the figure and 4 above it, so the first shot bursts without
    // touching a limb.
    engine::Vec2 wall = Figure() + engine::Vec2{-6, 4};
    Box(wall, {0.5f, 2}, "Untagged");
    Throw(Kind::IceGunBullet, wall - engine::Vec2{1, 0}, wall, 20);
  } else {
    Throw(Kind::IceGunBullet, At(head) + engine::Vec2{0, 0.6f}, At(head), 20);
  }
  RunFrames(4);
  const float freezeAfterFirst = figure().remainTimeFreeze;
  // The four frames already run are part of the gap: for 0.1 s, 4/90 s have passed and about 0.056
  // s remain.
  RunSeconds(c.gap - 4.0 / 90);
  Throw(Kind::IceGunBullet, At(head) + engine::Vec2{0, 0.6f}, At(head), 20);
  RunFrames(4);
  EXPECT_EQ(ActiveFromPool(Kind::IceGunHit), bursts + 2) << "both burst";
  // Each scoring shot is worth 20: one gives 20, two give 40, and a shot on scenery followed by
  // one within the cool-down gives 0.
  EXPECT_FLOAT_EQ(damageScore() - before, 20.0f * c.scored);
  if (c.scored == 0) EXPECT_EQ(figure().remainTimeFreeze, 0) << "never frozen";
  if (c.scored == 1 && !c.firstOnScenery)
    EXPECT_LT(figure().remainTimeFreeze, freezeAfterFirst) << "the second shot did not extend the freeze";
  // The freeze has been running down for up to four frames since the second hit, hence the
  // tolerance of 4/90 s below 3.5.
  if (c.scored == 2) EXPECT_NEAR(figure().remainTimeFreeze, 3.5f, 4.0f / 90) << "extended to the cap";
}

INSTANTIATE_TEST_SUITE_P(Shots, IceCoolDownTest,
                         ::testing::Values(IceCase{"WithinTheCoolDown", false, 0.1f, 1},
                                           IceCase{"AfterTheCoolDown", false, 0.3f, 2},
                                           IceCase{"SceneryStartsTheCoolDown", true, 0.1f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SprayerTest, FlameBurnsWhileTheFigureIsInRangeItsDamageObjectSwitchingEvery180Frames) {
  auto* gun = dynamic_cast<Wreckfall::Environment::Obstacles::FireGun*>(GunOf(Place("FireGun", Figure() + engine::Vec2{-3, 0})));
  ASSERT_TRUE(gun);
  PropBase::ActiveProp();
  RunFrames(4);
  ASSERT_TRUE(gun->flameOn());
  std::vector<int> switches;
  bool on = gun->damageOn();
  // 800 frames hold at least four switches wherever the cycle starts, as 4 * 180 = 720; that gives
  // three or more full intervals to compare.
  for (int i = 0; i < 800; ++i) {
    RunFrames(1);
    if (gun->damageOn() != on) {
      on = gun->damageOn();
      switches.push_back(engine::Time::frameCount());
    }
  }
  ASSERT_GE(switches.size(), 4u);
  // The first switch is used only as a starting point, since the phase at which the watch began is
  // unknown.
  for (size_t i = 1; i < switches.size(); ++i) EXPECT_EQ(switches[i] - switches[i - 1], 180);

  // Pushed, the figure rolls away; the flame keeps after it for a moment while its damage object is on.
  while (!gun->damageOn()) RunFrames(1);
  StartRun();
  bool burned = false;
  for (int i = 0; i < 30 && gun->damageOn(); ++i) {
    // The gun is moved along each frame to stay 2.5 to the left of the rolling figure, which would
    // otherwise leave the flame.
    gun->transform().SetPosition(engine::Vec3(Figure() + engine::Vec2{-2.5f, 0}, 0));
    RunFrames(1);
    // Collected over the frames, because a limb may catch fire in one of them and be out again by
    // the last.
    for (BodyPart* p : figure().childrenBodyPart) burned |= p->remainTimeBurn > 0;
  }
  EXPECT_TRUE(burned) << "a limb in the flame catches fire";

  figure().TranslationInTeleport({30, 0});
  RunFrames(6);
  EXPECT_FALSE(gun->flameOn()) << "out of range the flame goes out";
}

}  // namespace
}  // namespace wftest
