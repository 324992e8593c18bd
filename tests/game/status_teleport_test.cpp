// Teleport gates on the real figure in flight: the centre part entering an active gate moves the whole
// figure by the gate's translation, every part with it, so it arrives whole and keeps flying as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "character/teleport_gate_pass.h"
#include "engine/core/time.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "run/pose_ejector.h"
#include "status_fixture.h"

using namespace Wreckfall;
using Character::BodyModule::SetTeleportGatePass;

namespace {

// SetUp pushes the rider and lets 1.2 seconds pass, so each test begins with a figure already in
// flight. The jump then comes either from a direct call to TranslationInTeleport or from a gate
// function installed through SetTeleportGatePass. WorstJointGap is the common measure of whether
// the figure is still whole afterwards. Only the TEST_P case reads its jump from the parameter;
// the TEST_F cases carry their own.
class TeleportTest : public wftest::StatusTest, public ::testing::WithParamInterface<engine::Vec2> {
 protected:
  void SetUp() override {
    StatusTest::SetUp();
    manager().Push(1);
    RunSeconds(1.2);  // thrown off the vehicle, in the air
  }
  void TearDown() override {
    // The installed function outlives the test body, and the gate test's lambda holds references
    // to that body's locals, so it is removed before the rest is torn down.
    SetTeleportGatePass({});
    StatusTest::TearDown();
  }
  // The largest gap between the two ends of any of the figure's hinges, and whether every position is a number.
  float WorstJointGap(bool* finite) {
    float worst = 0;
    *finite = true;
    for (BodyPart* p : AllParts()) {
      const engine::Vec3 at = p->transform().position();
      *finite = *finite && std::isfinite(at.x) && std::isfinite(at.y);
      // Parts with no hinge or no connected body add no gap, but their position has already been
      // checked above.
      if (!p->HJ2 || !p->HJ2->connectedBody()) continue;
      // Each anchor is given in its own body's space. Brought into the world, the two points
      // coincide on an intact hinge, so their distance is how far it has been pulled apart.
      const engine::Vec3 own = p->transform().TransformPoint(engine::Vec3(p->HJ2->anchor(), 0));
      const engine::Vec3 other =
          p->HJ2->connectedBody()->transform().TransformPoint(engine::Vec3(p->HJ2->connectedAnchor(), 0));
      // std::max keeps worst when the new gap is not a number, because the comparison is false. A
      // broken position would go unseen here, which is why finite is reported separately.
      worst = std::max(worst, (own - other).Length());
    }
    return worst;
  }
};

}  // namespace

TEST_P(TeleportTest, AFigureArrivesWhole) {
  const engine::Vec2 jump = GetParam();
  BodyPart* centre = Part("vertebra_2");
  bool finite = false;
  ASSERT_LT(WorstJointGap(&finite), 0.05f) << "whole before the jump";
  const engine::Vec2 from = centre->rb2->position(), v = centre->rb2->velocity();
  figure().TranslationInTeleport(jump);
  // No frame has run since the call, so only rounding may separate the part from its target.
  EXPECT_LT((centre->rb2->position() - (from + jump)).Length(), 1e-3f);
  EXPECT_EQ(centre->rb2->velocity(), v) << "it keeps flying as it was";
  RunFrames(1);
  EXPECT_LT((centre->rb2->velocity() - v).Length(), 0.5f) << "the solver pulls nothing back";
  // Strain in the joints may show only after some steps, so the gap is measured in each of the
  // next 45 frames and not just on arrival.
  for (int frame = 0; frame < 45; ++frame) {
    RunFrames(1);
    const float gap = WorstJointGap(&finite);
    ASSERT_TRUE(finite) << "frame " << frame;
    ASSERT_LT(gap, 0.05f) << "frame " << frame << " after a jump of " << jump.x << "," << jump.y;
  }
  for (BodyPart* p : AllParts()) EXPECT_LT(p->rb2->velocity().Length(), 60) << p->gameObject()->name() << " is not flung";
}

INSTANTIATE_TEST_SUITE_P(Jumps, TeleportTest,
                         ::testing::Values(engine::Vec2{3, 0}, engine::Vec2{40, 0}, engine::Vec2{0, 30},
                                           engine::Vec2{-80, 15}, engine::Vec2{300, -20}));

TEST_F(TeleportTest, ARiddenVehicleGoesThroughWithItsRiderAnEjectedOneStays) {
  Character::PoseEjector* ejector = vehicle()->currentPoseEjector();
  ASSERT_TRUE(ejector && ejector->IsEjectable()) << "still riding";
  engine::Rigidbody2D* chassis = vehicle()->gameObject()->FindChild("Chassis", true)->GetComponent<engine::Rigidbody2D>();
  engine::Vec2 at = chassis->position();
  figure().TranslationInTeleport({40, 0});
  EXPECT_NEAR(chassis->position().x - at.x, 40, 1e-3f) << "the vehicle it rides comes along";

  ejector->Eject();
  RunFrames(2);
  // Read again after the ejection, since the chassis has already been moved by 40 and has had two
  // frames to drive on.
  at = chassis->position();
  figure().TranslationInTeleport({40, 0});
  EXPECT_LT(std::abs(chassis->position().x - at.x), 1) << "once ejected the rider goes alone";
  for (int frame = 0; frame < 45; ++frame) {
    RunFrames(1);
    bool finite = false;
    ASSERT_LT(WorstJointGap(&finite), 0.05f) << "frame " << frame;
    ASSERT_TRUE(finite);
  }
}

TEST_F(TeleportTest, TheCentrePartEnteringAnActiveGatePassesIt) {
  int asked = 0;
  bool gateActive = true;
  // An empty optional refuses the passage; a value is the translation to apply. The counter shows
  // how often the figure asked, whatever the answer was.
  SetTeleportGatePass([&](engine::GameObject& gate) -> std::optional<engine::Vec2> {
    ++asked;
    EXPECT_EQ(gate.name(), "TeleportGate");
    if (!gateActive) return std::nullopt;
    return engine::Vec2{25, 4};
  });
  engine::GameObject* gate = Trigger("TeleportGate", 0.05f);
  BodyPart* centre = Part("vertebra_2");

  // A limb in the gate does not pass it; only the centre part asks.
  Enter(gate, Part("left_foot")->transform().position().xy());
  EXPECT_EQ(asked, 0);

  gateActive = false;
  engine::Vec2 before = centre->rb2->position();
  Enter(gate, before);
  EXPECT_EQ(asked, 1);
  EXPECT_LT((centre->rb2->position() - before).Length(), 1) << "an inactive gate lets nothing through";

  gateActive = true;
  before = centre->rb2->position();
  const engine::Vec2 head = Part("head")->rb2->position();
  // Taken before Enter, which lets game time pass while the figure flies on.
  const float t0 = engine::Time::time(), vx = centre->rb2->velocity().x;
  Enter(gate, before);
  EXPECT_EQ(asked, 2);
  // With vx = 10 and 0.05 seconds gone, for example, this is 0.5, and the centre is expected 25.5
  // further on. The head gets a wider tolerance because its own velocity may differ from the
  // centre's.
  const float flown = vx * (engine::Time::time() - t0);  // what it flew meanwhile
  EXPECT_NEAR(centre->rb2->position().x - before.x - flown, 25, 0.5f);
  EXPECT_NEAR(Part("head")->rb2->position().x - head.x - flown, 25, 1) << "the whole figure goes";
  bool finite = false;
  EXPECT_LT(WorstJointGap(&finite), 0.05f);
  EXPECT_TRUE(finite);
}
