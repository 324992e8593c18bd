// The spike trap waits, outlined, for the push, then thrusts to its end point and back every 0.75 s.
#include <gtest/gtest.h>

#include "props/traps/spike_trap.h"
#include "traps_fixture.h"

using Wreckfall::Environment::Obstacles::SpikeTrap;

namespace {

class SpikeTrapTest : public wftest::TrapsTest {};

TEST_F(SpikeTrapTest, StillWithOutlinesBeforeThePushThenThrustsEveryThreeQuartersOfASecond) {
  engine::GameObject* trap = Place("SpikeTrap", {40, -40});
  ASSERT_TRUE(trap);
  engine::Rigidbody2D* spikes = BodyOf(trap, "SpikeAxis");
  ASSERT_TRUE(spikes);
  const engine::Vec2 start = spikes->position();
  const engine::Vec2 end = trap->FindChild("movePos")->transform().position().xy();
  auto outlinesShown = [&] {
    return trap->FindChild("BaseOutLine")->activeSelf() && trap->FindChild("SpikeOutLine1")->activeSelf() &&
           trap->FindChild("SpikeOutLine2")->activeSelf();
  };

  RunGame(2.0);
  EXPECT_LT((spikes->position() - start).Length(), 1e-4f) << "no thrust before the push";
  EXPECT_TRUE(outlinesShown());

  PushAndWake();
  RunFrames(1);  // the trap notices the switch and starts its tween
  const double t0 = engine::Time::time();
  struct Sample { double at; bool extended; };
  // Out at 0.75 s, back at 1.5 s, out again at 2.25 s, back at 3 s.
  const Sample samples[] = {{0.78, true}, {1.53, false}, {2.28, true}, {3.03, false}};
  for (const Sample& s : samples) {
    RunGame(t0 + s.at - engine::Time::time());
    const engine::Vec2 target = s.extended ? end : start;
    EXPECT_LT((spikes->position() - target).Length(), 0.1f) << "at " << s.at << " s";
    EXPECT_EQ(outlinesShown(), !s.extended) << "at " << s.at << " s";
  }
}

}  // namespace
