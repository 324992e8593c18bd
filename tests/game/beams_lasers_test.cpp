// The lasers and the tesla coil on the real playing scene, against a pushed figure rolling down the slope:
// the props ride along beside it so it stays in their reach. Damage is read off the run's score.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "beams_fixture.h"
#include "engine/core/random.h"
#include "props/beams/lab_ceiling_turret.h"
#include "props/beams/laser_weapon.h"
#include "props/beams/laser_weapon2.h"
#include "props/beams/tesla_coil_weapon.h"

namespace wftest {
namespace {

using namespace Wreckfall::Environment::Obstacles;

// Props are carried along with the rolling figure, and each change of the run's damage score is
// recorded with its time and amount. An Escort pairs a prop with its place relative to the figure,
// and Escorted restores that place before every frame. The damage tests start a run, place the
// props, activate them and only then collect the rises. They compare the amounts with the weapon's
// own score and the gaps with the pause that weapons of one class share. The turret mounting test
// needs no run and looks only at the turret's orientation.
struct Escort {
  engine::GameObject* prop;
  engine::Vec2 offset;
};

class BeamRunTest : public BeamsTest {
 protected:
  // Runs `seconds` with the props (and boxes) kept at their offsets from the figure; the score's rises.
  std::vector<Rise> Escorted(const std::vector<Escort>& props, double seconds) {
    std::vector<Rise> out;
    float last = damageScore();
    double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      // The figure's position is taken before the frame runs, so the props trail it by the
      // distance it moves in that one frame.
      const engine::Vec2 f = Figure();
      for (const Escort& e : props) e.prop->transform().SetPosition(engine::Vec3(f + e.offset, 0));
      RunFrames(1);
      float now = damageScore();
      // Scores are compared once per frame, so two hits in the same frame would show up as one
      // rise of double the amount and fail the checks on the amount.
      if (now != last) out.push_back({engine::Time::time(), now - last});
      last = now;
    }
    return out;
  }
  // With fewer than two rises there is no gap and the result is the largest float, which passes
  // any lower bound. Callers therefore check the number of rises as well.
  static float MinGap(const std::vector<Rise>& r) {
    float g = std::numeric_limits<float>::max();
    for (size_t i = 1; i < r.size(); ++i) g = std::min(g, r[i].time - r[i - 1].time);
    return g;
  }
};

struct LaserCase {
  const char* name;
  std::vector<const char*> ids;
  float perPart;
};

class LaserSpacingTest : public BeamRunTest, public ::testing::WithParamInterface<LaserCase> {};

TEST_P(LaserSpacingTest, LasersCharTheFigureAtMostOncePerThreeTenthsEachHitScoringPerPart) {
  const LaserCase& c = GetParam();
  StartRun();
  std::vector<Escort> props;
  for (size_t i = 0; i < c.ids.size(); ++i)
    props.push_back({Place(c.ids[i], Figure() + engine::Vec2{-3, 2.0f + i}), {-3, 2.0f + i}});
  PropBase::ActiveProp();
  std::vector<Rise> rises = Escorted(props, 2.5);
  // Hits 0.3 s apart leave room for at most nine rises in 2.5 s. Four is a loose floor that still
  // proves the lasers kept hitting.
  ASSERT_GE(rises.size(), 4u) << c.name;
  for (const Rise& r : rises) EXPECT_FLOAT_EQ(r.amount, c.perPart * partCount()) << c.name << " at " << r.time;
  // The small allowance absorbs rounding when two float times are subtracted. In the two-laser
  // case it also shows that both wait on one common clock.
  EXPECT_GE(MinGap(rises), 0.3f - 1e-4f) << c.name << ": hits 0.2 s apart score once";
}

// The case name becomes part of the test's name, where gtest accepts only letters, digits and
// underscores and wants each name once per suite.
INSTANTIATE_TEST_SUITE_P(
    Lasers, LaserSpacingTest,
    ::testing::Values(LaserCase{"OneLaser", {"LaserWeapon"}, LaserWeapon::dameScore},
                      LaserCase{"TwoLasers", {"LaserWeapon", "LaserWeapon"}, LaserWeapon::dameScore},
                      LaserCase{"LabTurret", {"LabCeilingTurret"}, LabCeilingTurret::dameScore}),
    [](const auto& info) { return std::string(info.param.name); });

struct BlockedCase {
  const char* name;
  bool clearLaserToo;
};

class LaserWallTest : public BeamRunTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(LaserWallTest, ABeamStoppedByAWallEndsThereScoresNothingAndLeavesTheClassTurnToTheOthers) {
  const BlockedCase& c = GetParam();
  StartRun();
  // The blocked laser is placed first, so it takes its turn before the clear one in every frame.
  const engine::Vec2 blockedAt{-4, 0.5f}, wallAt{-2.2f, 0.5f};
  auto* blocked = dynamic_cast<LaserWeapon*>(GunOf(Place("LaserWeapon", Figure() + blockedAt)));
  ASSERT_TRUE(blocked);
  std::vector<Escort> props{{blocked->gameObject(), blockedAt}, {Box(Figure() + wallAt, {0.3f, 4}, "Wall"), wallAt}};
  if (c.clearLaserToo) props.push_back({Place("LaserWeapon", Figure() + engine::Vec2{0.5f, 4}), {0.5f, 4}});
  PropBase::ActiveProp();
  // Read before the beams run, so an unchanged value afterwards means that the blocked beam never
  // took the turn shared by all lasers.
  const float clock = LaserWeapon::lastTimeHitPlayer();
  std::vector<Rise> rises = Escorted(props, 2.0);
  ASSERT_TRUE(blocked->beam().on());
  // The wall is 0.3 wide and centred 2.2 left of the figure, so the face towards the laser is at
  // -2.35. The wide tolerance allows for the figure having moved on since the wall was last
  // placed.
  EXPECT_NEAR(blocked->beam().end().x, Figure().x + wallAt.x - 0.15f, 0.6f) << "drawn to the wall";
  if (!c.clearLaserToo) {
    EXPECT_TRUE(rises.empty());
    EXPECT_EQ(LaserWeapon::lastTimeHitPlayer(), clock) << "a wall hit takes no turn";
  } else {
    // If a wall hit used up the turn, the blocked laser, being first in each frame, would keep the
    // clear one from scoring.
    EXPECT_GE(rises.size(), 4u) << "the clear laser keeps burning the figure";
    EXPECT_GE(MinGap(rises), 0.3f - 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Walls, LaserWallTest,
                         ::testing::Values(BlockedCase{"BlockedAlone", false}, BlockedCase{"BesideAClearOne", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CeilingCase {
  const char* name;
  float ceilingGap;  // from the turret's pivot to the ceiling's underside; negative: no ceiling
  bool upsideDown;
};

class LabTurretMountTest : public BeamsTest, public ::testing::WithParamInterface<CeilingCase> {};

TEST_P(LabTurretMountTest, TurnsOverTwoFramesAfterItIsPlacedUnderACeiling) {
  const CeilingCase& c = GetParam();
  const engine::Vec2 at = Figure() + engine::Vec2{-5, 6};
  // The box is 1 high and placed by its centre, hence the extra 0.5: for a gap of 0.1 the centre
  // is 0.6 above the pivot and the underside 0.1 above it.
  if (c.ceilingGap >= 0) Box(at + engine::Vec2{0, c.ceilingGap + 0.5f}, {3, 1}, "Untagged");
  // The ceiling gets a frame of its own, so that it is already in the scene when the turret is
  // placed.
  RunFrames(1);
  auto* turret = dynamic_cast<LabCeilingTurret*>(GunOf(Place("LabCeilingTurret", at)));
  ASSERT_TRUE(turret);
  RunFrames(1);
  EXPECT_FALSE(turret->upsideDown()) << "not yet";
  RunFrames(2);
  // This is the third frame after placing. The cases at 0.1 and 0.4 put the limit of the turret's
  // reach somewhere between those gaps.
  EXPECT_EQ(turret->upsideDown(), c.upsideDown) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Mounts, LabTurretMountTest,
                         ::testing::Values(CeilingCase{"TouchingACeiling", 0.1f, true},
                                           CeilingCase{"BelowACeilingOutOfReach", 0.4f, false},
                                           CeilingCase{"NoCeiling", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PulseCase {
  const char* name;
  float wallX;  // from the figure
  bool hits;
};

class PulseWallTest : public BeamRunTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(PulseWallTest, APulseHurtsOnlyAFigureNearerThanTheWallItIsDrawnTo) {
  const PulseCase& c = GetParam();
  StartRun();
  // The gun is 4 to the left of the figure, so a wall at -2.2 stands between them and one at 2.5
  // stands behind the figure.
  const engine::Vec2 gunAt{-4, 0.6f}, wallAt{c.wallX, 0.6f};
  auto* gun = dynamic_cast<LaserWeapon2*>(GunOf(Place("LaserWeapon2", Figure() + gunAt)));
  ASSERT_TRUE(gun);
  // Scenery on the wall layer, not tagged "Wall": a barrel facing a "Wall" would hold its fire altogether.
  std::vector<Escort> props{{gun->gameObject(), gunAt}, {Box(Figure() + wallAt, {0.3f, 5}, "Untagged"), wallAt}};
  PropBase::ActiveProp();
  std::vector<Rise> rises;
  // Very short slices let the loop stop soon after the first pulse, before a second can add to the
  // score. No frame runs between two slices, so no rise is lost, and the bound ends the loop if
  // the gun never fires.
  for (int i = 0; i < 400 && gun->pulses() == 0; ++i) {
    std::vector<Rise> r = Escorted(props, 1.0 / 90);
    rises.insert(rises.end(), r.begin(), r.end());
  }
  ASSERT_EQ(gun->pulses(), 1);
  EXPECT_TRUE(gun->lineShown());
  EXPECT_FALSE(gun->readyToShoot()) << "the gun holds while the pulse fades";
  if (c.hits) {
    // One pulse strikes the whole figure at once: a single rise worth the score of every part
    // together.
    ASSERT_EQ(rises.size(), 1u);
    EXPECT_FLOAT_EQ(rises[0].amount, LaserWeapon2::dameScore * partCount());
  } else {
    EXPECT_TRUE(rises.empty()) << "the figure behind the wall is not hit";
  }
  // The line thins away and the gun is ready again.
  for (int i = 0; i < 200 && !gun->readyToShoot(); ++i) RunFrames(1);
  EXPECT_TRUE(gun->readyToShoot());
  EXPECT_FALSE(gun->lineShown());
}

INSTANTIATE_TEST_SUITE_P(Pulses, PulseWallTest,
                         ::testing::Values(PulseCase{"WallBehindTheFigure", 2.5f, true},
                                           PulseCase{"WallBetween", -2.2f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CoilCase {
  const char* name;
  int coils;
  bool wall;
};

class TeslaTest : public BeamRunTest, public ::testing::WithParamInterface<CoilCase> {};

TEST_P(TeslaTest, CoilsShareOneShockEveryTwoTenthsEachScoringOnceForTheWholeFigure) {
  const CoilCase& c = GetParam();
  // Seeded before the run starts, so that the random draws during it are the same each time.
  engine::Random::Seed(9);
  StartRun();
  std::vector<Escort> props;
  std::vector<TeslaCoilWeapon*> coils;
  for (int i = 0; i < c.coils; ++i) {
    // Five coils stand at -3, -1.5, 0, 1.5 and 3, all 3.5 above the figure.
    engine::Vec2 off{-3.0f + 1.5f * i, 3.5f};
    engine::GameObject* g = Place("TeslaCoilWeapon", Figure() + off);
    coils.push_back(g->GetComponent<TeslaCoilWeapon>());
    props.push_back({g, off});
  }
  // The wall spans 4 to each side at a height of 1.8, between the figure and the coils above it.
  if (c.wall) props.push_back({Box(Figure() + engine::Vec2{0, 1.8f}, {8, 0.3f}, "Wall"), {0, 1.8f}});
  PropBase::ActiveProp();
  std::vector<Rise> rises = Escorted(props, 5.0);
  int throws = 0, shocks = 0;
  // Throws and shocks are counted per coil and summed here, since the 0.2 s pause is shared: a
  // throw by one coil can be spent inside the pause begun by another.
  for (TeslaCoilWeapon* t : coils) throws += t->throws(), shocks += t->shocks();
  if (c.wall) {
    EXPECT_EQ(throws, 0);
    EXPECT_TRUE(rises.empty());
    for (TeslaCoilWeapon* t : coils) EXPECT_GE(t->nextShockIn(), 0.5f) << "the timer was reset, not spent";
    return;
  }
  ASSERT_GE(shocks, 3);
  // Each shock must match one rise, which also rules out two shocks landing in the same frame.
  EXPECT_EQ(static_cast<int>(rises.size()), shocks);
  for (const Rise& r : rises) EXPECT_FLOAT_EQ(r.amount, TeslaCoilWeapon::dameScore) << "once, not per part";
  EXPECT_GE(MinGap(rises), 0.2f - 1e-4f);
  // A lone coil has nobody to share the pause with, so every throw must shock; with five, some
  // must be lost.
  if (c.coils == 1) EXPECT_EQ(shocks, throws);
  else EXPECT_LT(shocks, throws) << "some throws fell inside another coil's 0.2 s";
}

INSTANTIATE_TEST_SUITE_P(Coils, TeslaTest,
                         ::testing::Values(CoilCase{"OneCoil", 1, false}, CoilCase{"FiveCoils", 5, false},
                                           CoilCase{"BehindAWall", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wftest
