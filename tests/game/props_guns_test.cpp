// The auto-attack guns on the real playing scene: the figure stands on the vehicle, the props are woken as
// the push wakes them, and a box between gun and figure takes the bullets so the target stays put.
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/tween.h"
#include "props/guns/ceiling_turret.h"
#include "props/guns/machine_gun.h"
#include "props_fixture.h"

namespace wftest {
namespace {

// Shots are timed by the frame that shows them, so a measured gap can be off by about a frame; the
// tolerances are given in this unit.
constexpr float kFrame = 1.0f / 90;

struct ClipCase {
  const char* id;
  int clip;
  float reloadPause;  // still this long after the last shot of a clip
};

class GunClipTest : public PropsTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(GunClipTest, FiresAClipCountdownApartThenPausesForTheReload) {
  const ClipCase& c = GetParam();
  engine::Vec2 figure = Figure();
  // The turret is set 2.5 higher than the figure, the other guns level with it. The id is compared
  // as a std::string because comparing two char pointers would compare addresses.
  Gun* gun = GunOf(Place(c.id, figure + engine::Vec2{-6, c.id == std::string("CeilingTurret") ? 2.5f : 0}));
  ASSERT_TRUE(gun);
  // The tag matters: an \"Untagged\" box stops the bullets but does not hold the gun's fire, as a
  // \"Wall\" would.
  Box(figure + engine::Vec2{-2.5f, 0}, {0.4f, 6}, "Untagged");
  PropBase::ActiveProp();
  // One shot more than the clip is awaited, so that the last gap spans the reload. The time limit
  // is the clip's own length plus the pause and 3 s to spare.
  std::vector<float> t = ShotTimes(gun, c.clip + 1, c.clip * gun->shotInterval() + c.reloadPause + 3);
  ASSERT_EQ(static_cast<int>(t.size()), c.clip + 1) << c.id;
  // Stops short of the reload gap. For the pistol's clip of 7 there are eight times: gaps 1 to 6
  // are plain countdowns, and t[7] - t[6] holds the pause.
  for (int i = 1; i < c.clip; ++i)
    EXPECT_NEAR(t[i] - t[i - 1], gun->shotInterval(), 1.5f * kFrame) << c.id << " shot " << i + 1;
  // The refill comes after the pause; the next shot then waits the countdown set at the last shot.
  EXPECT_NEAR(t[c.clip] - t[c.clip - 1], c.reloadPause + gun->shotInterval(), 2.5f * kFrame) << c.id;
  // The shot that ended the wait came from the new clip, so a pistol shows 6 left.
  EXPECT_EQ(gun->bulletsLeft(), c.clip - 1);
}

INSTANTIATE_TEST_SUITE_P(Family, GunClipTest,
                         ::testing::Values(ClipCase{"PistolGun", 7, 3.0f}, ClipCase{"RevolverGun", 5, 3.5f},
                                           ClipCase{"Ak47M", 30, 5.0f}, ClipCase{"CeilingTurret", 30, 5.0f},
                                           ClipCase{"MachineGun", 45, 8.0f}),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace wftest

namespace wftest {
namespace {

constexpr float kTick = 1.0f / 90;

TEST_F(PropsTest, MachineGunReloadBarFillsOverTheEightSecondReload) {
  engine::Vec2 figure = Figure();
  auto* gun = dynamic_cast<Wreckfall::Environment::Obstacles::MachineGun*>(
      GunOf(Place("MachineGun", figure + engine::Vec2{-6, 0})));
  ASSERT_TRUE(gun);
  Box(figure + engine::Vec2{-2.5f, 0}, {0.4f, 6}, "Untagged");
  EXPECT_FALSE(gun->reloadBarShown());
  PropBase::ActiveProp();
  ASSERT_EQ(ShotTimes(gun, 45, 10).size(), 45u);
  // ShotTimes has just returned on the last shot of the clip, so this is the start of the reload.
  float start = engine::Time::time();
  RunFrames(1);
  EXPECT_TRUE(gun->reloadBarShown());
  RunSeconds(2);
  float early = gun->reloadBarFill();
  RunSeconds(4);
  float late = gun->reloadBarFill();
  // The samples fall about 2 s and 6 s into the 8 s reload: 2 / 8 = 0.25 and 6 / 8 = 0.75. The
  // tolerance of 0.03 is worth 0.24 s.
  EXPECT_NEAR(early, 0.25f, 0.03f);
  EXPECT_NEAR(late, 0.75f, 0.03f);
  EXPECT_EQ(gun->bulletsLeft(), 0);
  while (gun->reloadBarShown() && engine::Time::time() < start + 9) RunFrames(1);
  // The loop gives up after 9 s, so a bar that stays on fails here instead of hanging the test.
  EXPECT_NEAR(engine::Time::time() - start, 8.0f, 2 * kTick);
  EXPECT_EQ(gun->bulletsLeft(), Wreckfall::Environment::Obstacles::MachineGun::kClip);
}

TEST_F(PropsTest, BarrelFacingAWallWaitsWithoutFiringAndFiresOnceTheWallIsGone) {
  engine::Vec2 figure = Figure();
  Gun* gun = GunOf(Place("PistolGun", figure + engine::Vec2{-6, 0}));
  engine::GameObject* wall = Box(figure + engine::Vec2{-3, 0}, {0.4f, 6}, "Wall");
  PropBase::ActiveProp();
  float lastWait = 0;
  for (int i = 0; i < 90 * 3; ++i) {
    float before = gun->nextShotIn();
    RunFrames(1);
    // The timer falls while it counts down, so a rise from one frame to the next means that a new
    // wait was set. The last such wait is kept for the range check.
    if (gun->nextShotIn() > before) lastWait = gun->nextShotIn();
  }
  EXPECT_EQ(gun->shotCount(), 0);
  // One tick below a second is allowed, since the frame that sets the wait may already have taken
  // its step off it.
  EXPECT_GE(lastWait, 1.0f - kTick);
  EXPECT_LE(lastWait, 1.3f);
  EXPECT_EQ(ActiveFromPool(PoolManager::PrefabName::PistolGunBullet), 0);
  // It kept turning towards the figure all the while.
  engine::Vec2 aim = gun->aimAxis()->right();
  EXPECT_GT(engine::Vec2::Dot(aim, (figure - gun->aimAxis()->position().xy()).Normalized()), 0.99f);
  // Removed at once, so that the barrel is clear from the very next frame. The shot then has to
  // come within the longest wait of 1.3 s and two frames.
  engine::DestroyImmediate(wall);
  EXPECT_EQ(ShotTimes(gun, 1, 1.3 + 2 * kTick).size(), 1u);
}

TEST_F(PropsTest, CeilingTurretGunsTakeTurnsTheSecondFirst) {
  using Wreckfall::Environment::Obstacles::CeilingTurret;
  engine::Vec2 figure = Figure();
  auto* turret = dynamic_cast<CeilingTurret*>(GunOf(Place("CeilingTurret", figure + engine::Vec2{-5, 3})));
  ASSERT_TRUE(turret);
  Box(figure + engine::Vec2{-2.5f, 0}, {0.4f, 8}, "Untagged");
  PropBase::ActiveProp();
  std::vector<int> guns;
  int seen = 0;
  for (int i = 0; i < 90 * 2 && guns.size() < 4; ++i) {
    // Read before the frame runs, because a shot moves the turn on to the other gun.
    int next = turret->nextGun();
    RunFrames(1);
    if (turret->shotCount() == seen) continue;
    seen = turret->shotCount();
    guns.push_back(next);
    // The new bullet stands at that gun's muzzle.
    engine::Vec2 spawn = turret->spawnOf(next)->position().xy();
    // The muzzle is searched in the same frame as the shot, while the bullet is still within 0.05
    // of it; a later look would find it gone.
    bool found = false;
    for (engine::GameObject* g : AllObjects())
      if (g->activeSelf() && g->name() == "CeilingTurretBullet" &&
          engine::Vec2::Distance(g->transform().position().xy(), spawn) < 0.05f)
        found = true;
    EXPECT_TRUE(found) << "shot " << guns.size();
  }
  EXPECT_EQ(guns, (std::vector<int>{2, 1, 2, 1}));
}

TEST_F(PropsTest, GunsIdleUntilActivePropAndFreezeAtStopProps) {
  engine::Vec2 figure = Figure();
  Gun* gun = GunOf(Place("Ak47M", figure + engine::Vec2{-6, 0}));
  Box(figure + engine::Vec2{-2.5f, 0}, {0.4f, 6}, "Untagged");
  engine::GameObject* build = gun->gameObject()->FindChild("PropBuild");
  ASSERT_TRUE(build);
  float rest = gun->aimAxis()->rotation(), wait = gun->nextShotIn();
  RunSeconds(2);
  EXPECT_EQ(gun->shotCount(), 0);
  EXPECT_FALSE(gun->targetInRange());
  EXPECT_FLOAT_EQ(gun->aimAxis()->rotation(), rest);
  // The countdown must not run before the push, or a gun placed early would fire sooner than one
  // placed late.
  EXPECT_FLOAT_EQ(gun->nextShotIn(), wait);
  EXPECT_TRUE(build->activeSelf());
  PropBase::ActiveProp();
  // No frame runs between the call and this check, so ActiveProp has to switch the collider off
  // itself, not leave it to a later update.
  EXPECT_FALSE(build->activeSelf()) << "the placement collider leaves with the push";
  RunSeconds(1.5);
  int fired = gun->shotCount();
  EXPECT_GT(fired, 3);
  PropBase::StopProps();
  RunSeconds(2);
  EXPECT_EQ(gun->shotCount(), fired);
}

TEST_F(PropsTest, TargetExactlyAtTheRadiusIsInRangeAndALeavingTargetFreezesTheTimer) {
  Gun* gun = GunOf(Place("PistolGun", Figure() + engine::Vec2{-6, 0}));
  Box(Figure() + engine::Vec2{-2.5f, 0}, {0.4f, 6}, "Untagged");
  PropBase::ActiveProp();
  RunFrames(3);
  ASSERT_TRUE(gun->targetInRange());
  float d = gun->range();
  // Moves the gun instead of the figure, which puts the distance at the range itself and shows
  // that the comparison includes the rim.
  gun->transform().SetPosition(engine::Vec3(Figure() + engine::Vec2{-d, 0}, 0));
  RunFrames(3);
  EXPECT_TRUE(gun->targetInRange()) << "exactly on the rim";
  gun->transform().SetPosition(engine::Vec3(Figure() + engine::Vec2{-d - 0.5f, 0}, 0));
  RunFrames(3);
  ASSERT_FALSE(gun->targetInRange());
  float frozen = gun->nextShotIn();
  int fired = gun->shotCount();
  RunSeconds(1);
  EXPECT_FLOAT_EQ(gun->nextShotIn(), frozen);
  EXPECT_EQ(gun->shotCount(), fired);
  gun->transform().SetPosition(engine::Vec3(Figure() + engine::Vec2{-6, 0}, 0));
  // The time allowed is what was left on the frozen timer plus four frames, so the countdown has
  // to go on from where it stopped.
  EXPECT_EQ(ShotTimes(gun, 1, frozen + 4 * kTick).size(), 1u);
}

}  // namespace
}  // namespace wftest
