// A real gate pair on test_plain in the path of a full push: the figure goes in at one gate, comes out at the
// other's exit whole, and the partner ignores it for half a second; before the push nothing happens.
#include <gtest/gtest.h>

#include <vector>

#include "character/body_part.h"
#include "character/teleport_gate_pass.h"
#include "creatures_fixture.h"
#include "engine/physics/joint2d.h"
#include "props/traps/teleport_gate.h"

using namespace wftest;
using Wreckfall::Character::BodyModule::BodyPart;
using Wreckfall::Environment::Obstacles::TeleportGate;

namespace {

// The tests place a gate pair, push the rider and then look at the result in two ways. One lets
// the figure fly and uses Watch to pick out the frames in which its centre leapt; the other calls
// the installed gate function directly and follows the partner's state over time. Both need the
// push first, as the last test shows that gates stay shut until then.
class GateTest : public CreaturesTest {
 protected:
  engine::Vec2 Centre() { return body()->GetTransformCenter()->position().xy(); }
  float WorstJointGap() {
    float worst = 0;
    for (BodyPart* p : body()->gameObject()->GetComponentsInChildren<BodyPart>()) {
      // A broken hinge no longer holds its ends together, so its gap says nothing about the
      // teleport and is left out.
      if (!p->HJ2 || !p->HJ2->connectedBody() || p->HJ2->broken()) continue;
      const engine::Vec3 own = p->transform().TransformPoint(engine::Vec3(p->HJ2->anchor(), 0));
      const engine::Vec3 other =
          p->HJ2->connectedBody()->transform().TransformPoint(engine::Vec3(p->HJ2->connectedAnchor(), 0));
      worst = std::max(worst, (own - other).Length());
    }
    return worst;
  }
  // Frames in which the centre part moved farther than it can fly in one frame.
  struct Jump {
    double time;
    engine::Vec2 by;
  };
  std::vector<Jump> Watch(double seconds) {
    std::vector<Jump> jumps;
    engine::Vec2 last = Centre();
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      RunFrames(1);
      const engine::Vec2 now = Centre();
      // Compared with the frame before, so one teleport is recorded once: a step of 0.4 is flight
      // and is dropped, a leap of 40 is kept.
      if ((now - last).Length() > 3) jumps.push_back({engine::Time::time(), now - last});
      last = now;
    }
    return jumps;
  }
};

TEST_F(GateTest, TheFigureArrivesWholeAtThePartnersExitAndIsNotSentBack) {
  engine::GameObject* pair = Place("TeleportGate", {128, -70});
  auto* a = pair->FindChild("GateA")->GetComponent<TeleportGate>();
  auto* b = pair->FindChild("GateB")->GetComponent<TeleportGate>();
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->partner(), b);
  ASSERT_EQ(b->partner(), a);
  // Exit to exit, not gate to gate. If the exits lay at x = 130 and x = 170, A would give +40 and
  // B -40.
  const engine::Vec2 offset = b->exitPos->transform().position().xy() - a->exitPos->transform().position().xy();
  EXPECT_EQ(a->GetTranslationToExitPos(), offset);
  EXPECT_EQ(b->GetTranslationToExitPos(), -offset);
  PushAndWake();
  std::vector<Jump> jumps = Watch(7);
  ASSERT_EQ(jumps.size(), 1u) << "through once, never back";
  // The jump is the gates' offset plus one frame of flight.
  EXPECT_LT((jumps[0].by - offset).Length(), 1.0f);
  // The time of the jump is read after the frame has run, so the two clocks may differ slightly.
  EXPECT_NEAR(b->activeFrom, jumps[0].time + TeleportGate::kIgnoreAfterUse, 0.03);
  EXPECT_LT(WorstJointGap(), 0.1f) << "whole";
}

TEST_F(GateTest, ThePartnerIgnoresTheFigureForHalfASecond) {
  // Set far from the rider, so that only the direct calls below use the gates.
  engine::GameObject* pair = Place("TeleportGate", kAside);
  auto* a = pair->FindChild("GateA")->GetComponent<TeleportGate>();
  auto* b = pair->FindChild("GateB")->GetComponent<TeleportGate>();
  PushAndWake();
  const auto& pass = Wreckfall::Character::BodyModule::teleportGatePass();
  ASSERT_TRUE(pass) << "the gates answer the figure";
  // This call is itself a use of gate A and starts the partner's pause, so the time is read right
  // after it.
  ASSERT_TRUE(pass(*a->gameObject()).has_value());
  struct Case {
    double after;
    bool open;
  };
  const double used = engine::Time::time();
  for (Case c : {Case{0.1, false}, Case{0.45, false}, Case{0.55, true}}) {
    // Runs only what is left until the wanted moment: the second case adds 0.45 - 0.1 = 0.35
    // seconds. The cases therefore have to be in rising order.
    RunGame(used + c.after - engine::Time::time());
    EXPECT_EQ(b->IsActive(), c.open) << c.after << " s after";
    if (!c.open) EXPECT_FALSE(pass(*b->gameObject()).has_value());
  }
  EXPECT_TRUE(a->IsActive()) << "the gate used stays open";
}

TEST_F(GateTest, GatesDoNothingBeforeThePush) {
  // Placed beside the rider, not at kAside, so distance is not what keeps the gates quiet.
  engine::GameObject* pair = Place("TeleportGate", Cog() + engine::Vec2{-0.5f, -1.8f});
  auto* a = pair->FindChild("GateA")->GetComponent<TeleportGate>();
  EXPECT_FALSE(a->IsActive());
  EXPECT_TRUE(Watch(2).empty());
  EXPECT_FALSE(Wreckfall::Character::BodyModule::teleportGatePass()(*a->gameObject()).has_value());
}

}  // namespace
