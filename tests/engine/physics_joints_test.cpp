// Hinges and fixed joints: breaking by force and torque, limits, motors, switching joints off and on.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

using namespace engine;

namespace wftest {
namespace {

class PhysicsJointsTest : public PhysicsTest {};

// A body held to the world at its centre and pulled by a steady load: the joint's reaction equals the load.
TEST_F(PhysicsJointsTest, BreaksJustAboveItsLimitAndHoldsJustBelow) {
  struct Case {
    const char* name;
    bool fixed;      // FixedJoint2D, else HingeJoint2D
    bool torque;     // load and limit are torques
    float factor;    // load / limit
    bool breaks;
  };
  const Case cases[] = {
      {"hinge force below", false, false, 0.98f, false}, {"hinge force above", false, false, 1.02f, true},
      {"hinge torque below", false, true, 0.98f, false}, {"hinge torque above", false, true, 1.02f, true},
      {"fixed force below", true, false, 0.98f, false},  {"fixed force above", true, false, 1.02f, true},
      {"fixed torque above", true, true, 1.02f, true},
  };
  Physics2D::SetGravity({0, 0});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const float limit = 100;
    Rigidbody2D* rb = Box("held", {2, 3});
    GameObject* g = rb->gameObject();
    Joint2D* joint;
    if (k.fixed) {
      joint = g->AddComponent<FixedJoint2D>();
    } else {
      auto* h = g->AddComponent<HingeJoint2D>();
      h->SetUseLimits(true);  // a locked hinge takes torque through its limits
      h->SetLimits({0, 0});
      joint = h;
    }
    if (k.torque) joint->SetBreakTorque(limit);
    else joint->SetBreakForce(limit);
    auto* rec = g->AddComponent<PhysicsRecorder>();
    auto* load = g->AddComponent<FixedStep>();
    load->fn = [&, rb] {
      if (k.torque) rb->AddTorque(k.factor * limit);
      else rb->AddForce({0, -k.factor * limit});
    };
    RunSeconds(1);
    EXPECT_EQ(rec->jointBreaks, k.breaks ? 1 : 0);
    if (k.breaks) {
      EXPECT_EQ(rec->brokenJoint, joint);
      EXPECT_EQ(g->GetComponent<Joint2D>(), nullptr);  // removed at the end of the frame it broke in
      if (!k.torque) {
        EXPECT_LT(rb->position().y, 2);  // the load then carries the body off
      }
    } else {
      ASSERT_NE(g->GetComponent<Joint2D>(), nullptr);
      EXPECT_TRUE(joint->inWorld());
      const float reaction = k.torque ? std::fabs(joint->reactionTorque()) : joint->reactionForce().Length();
      EXPECT_NEAR(reaction, k.factor * limit, 0.5f);
      EXPECT_NEAR(rb->position().y, 3, 0.01f);
    }
    DestroyImmediate(g);
  }
}

// An arm pinned at one end, lying level under gravity.
TEST_F(PhysicsJointsTest, MotorHoldsLimitsStopAndDisablingReleases) {
  Rigidbody2D* arm = Box("arm", {1, 5}, {2, 0.2f});
  auto* hinge = arm->gameObject()->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({-1, 0});  // the left end, held to the world
  EXPECT_EQ(hinge->connectedAnchor(), Vec2(0, 5));
  hinge->SetMotor({0, 1000});
  hinge->SetUseMotor(true);
  RunSeconds(1);
  EXPECT_NEAR(arm->rotation(), 0, 1);  // held level by a motor that wants no speed

  hinge->SetUseLimits(true);
  hinge->SetLimits({-30, 10});
  hinge->SetUseMotor(false);
  RunSeconds(2);
  EXPECT_NEAR(hinge->jointAngle(), -30, 1.5f);
  EXPECT_NEAR(arm->rotation(), -30, 1.5f);
  // The pin stayed put.
  EXPECT_NEAR((arm->GetRelativePoint({-1, 0}) - Vec2(0, 5)).Length(), 0, 0.02f);

  hinge->SetEnabled(false);
  RunSeconds(1);
  EXPECT_LT(arm->position().y, 2);

  // Re-enabled with automatic anchoring, it pins the arm where it now is.
  Vec2 endNow = arm->GetRelativePoint({-1, 0});
  arm->SetVelocity({0, 0});
  hinge->SetEnabled(true);
  RunSeconds(0.5);
  EXPECT_NEAR((arm->GetRelativePoint({-1, 0}) - endNow).Length(), 0, 0.05f);
}

TEST_F(PhysicsJointsTest, AuthoredAnchorsWithoutAutoConfigurationJoinTheBodiesThere) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D* a = Box("a", {0, 0});
  Rigidbody2D* b = Box("b", {3, 0});
  auto* hinge = b->gameObject()->AddComponent<HingeJoint2D>();
  hinge->SetEnabled(false);
  hinge->SetAutoConfigureConnectedAnchor(false);
  hinge->SetConnectedBody(a);
  hinge->SetAnchor({-0.5f, 0});
  hinge->SetConnectedAnchor({0.5f, 0});
  hinge->SetEnabled(true);
  RunSeconds(1);
  // The joint pulled the authored points together: the bodies now touch edge to edge.
  EXPECT_NEAR(b->position().x - a->position().x, 1, 0.05f);
  EXPECT_EQ(hinge->connectedAnchor(), Vec2(0.5f, 0));
}

}  // namespace
}  // namespace wftest
