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
  Gun* gun = GunOf(Place(c.id, figure + engine::Vec2{-6, c.id == std::string("CeilingTurret") ? 2.5f : 0}));
  ASSERT_TRUE(gun);
  Box(figure + engine::Vec2{-2.5f, 0}, {0.4f, 6}, "Untagged");
  PropBase::ActiveProp();
  std::vector<float> t = ShotTimes(gun, c.clip + 1, c.clip * gun->shotInterval() + c.reloadPause + 3);
  ASSERT_EQ(static_cast<int>(t.size()), c.clip + 1) << c.id;
  for (int i = 1; i < c.clip; ++i)
    EXPECT_NEAR(t[i] - t[i - 1], gun->shotInterval(), 1.5f * kFrame) << c.id << " shot " << i + 1;
  // The refill comes after the pause; the next shot then waits the countdown set at the last shot.
  EXPECT_NEAR(t[c.clip] - t[c.clip - 1], c.reloadPause + gun->shotInterval(), 2.5f * kFrame) << c.id;
  EXPECT_EQ(gun->bulletsLeft(), c.clip - 1);
}

INSTANTIATE_TEST_SUITE_P(Family, GunClipTest,
                         ::testing::Values(ClipCase{"PistolGun", 7, 3.0f}, ClipCase{"RevolverGun", 5, 3.5f},
                                           ClipCase{"Ak47M", 30, 5.0f}, ClipCase{"CeilingTurret", 30, 5.0f},
                                           ClipCase{"MachineGun", 45, 8.0f}),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace wftest
