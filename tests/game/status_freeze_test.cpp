// Ice on the real figure: FreezeCharacterJoints holds every joint by its motor for the time given
// (extended up to 3.5 s left), then lets all of them go in the same frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/joint2d.h"
#include "status_fixture.h"

using namespace Wreckfall;

namespace {

struct Call {
  float at, addTime;
};
struct FreezeCase {
  const char* name;
  std::vector<Call> calls;                     // seconds after the first call
  std::vector<std::pair<float, float>> held;   // spans (from, to) in which the joints are held
};

class FreezeTest : public wftest::StatusTest, public ::testing::WithParamInterface<FreezeCase> {
 protected:
  void SetUp() override {
    StatusTest::SetUp();
    StartRun();
  }
  // How many of the figure's hinges are held, and how many it has.
  std::pair<int, int> Held() {
    int held = 0, all = 0;
    for (BodyPart* p : AllParts())
      if (p->HJ2) {
        ++all;
        held += p->HJ2->useMotor();
      }
    return {held, all};
  }
};

}  // namespace

TEST_P(FreezeTest, JointsAreHeldForTheTimeAndReleasedTogether) {
  const FreezeCase& c = GetParam();
  const float t0 = engine::Time::time();
  size_t next = 0;
  std::vector<std::pair<float, float>> seen;  // spans observed
  bool wasHeld = false;
  while (engine::Time::time() < t0 + 7) {
    const float t = engine::Time::time() - t0;
    while (next < c.calls.size() && t >= c.calls[next].at) figure().FreezeCharacterJoints(c.calls[next++].addTime);
    EXPECT_LE(figure().remainTimeFreeze, PartsInABodyManager::maxTimeFreeze);
    auto [held, all] = Held();
    ASSERT_GT(all, 10);
    ASSERT_TRUE(held == 0 || held == all) << c.name << ": " << held << " of " << all << " held at " << t;
    if (held && !wasHeld) seen.push_back({t, t});
    if (held) seen.back().second = t;
    wasHeld = held;
    RunFrames(1);
  }
  ASSERT_EQ(seen.size(), c.held.size()) << c.name;
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_NEAR(seen[i].first, c.held[i].first, 0.03) << c.name << " span " << i;
    EXPECT_NEAR(seen[i].second, c.held[i].second, 0.03) << c.name << " span " << i;
  }
  EXPECT_FALSE(figure().freezeRoutine()) << "the freezing routine ends with the freeze";
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FreezeTest,
    ::testing::Values(FreezeCase{"three_seconds", {{0, 3}}, {{0, 3}}},
                      FreezeCase{"again_one_second_later", {{0, 3}, {1, 3}}, {{0, 4.5f}}},
                      FreezeCase{"capped", {{0, 5}}, {{0, 3.5f}}},
                      FreezeCase{"two_freezes", {{0, 1}, {2, 1}}, {{0, 1}, {2, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FreezeTest, HeldJointsKeepThePoseAgainstAKick) {
  // The same kicks on the loose and on the frozen figure: the frozen one barely bends.
  auto bend = [&](bool frozen) {
    if (frozen) figure().FreezeCharacterJoints(3);
    RunFrames(2);
    std::vector<float> before;
    for (BodyPart* p : AllParts()) if (p->HJ2) before.push_back(p->HJ2->jointAngle());
    engine::Random::Seed(7);
    for (BodyPart* p : AllParts())
      p->AddForce(engine::Random::insideUnitCircle() * 40.0f, engine::ForceMode2D::Impulse);
    RunSeconds(0.3);
    float most = 0;
    size_t i = 0;
    for (BodyPart* p : AllParts()) if (p->HJ2) most = std::max(most, std::abs(p->HJ2->jointAngle() - before[i++]));
    return most;
  };
  const float loose = bend(false);
  RunSeconds(2);
  const float frozen = bend(true);
  EXPECT_GT(loose, 10) << "the kick bends a loose figure";
  EXPECT_LT(frozen, loose / 4) << "loose " << loose << ", frozen " << frozen;
}
