// The vehicle's push on real content: the meter's force, spread over the pushing duration, the pushable
// candidates across poses, and ejection.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "camera/time_variance_agency.h"
#include "game_fixture.h"
#include "run/dismount_lab.h"
#include "run/game_config.h"
#include "run/pose_ejector.h"
#include "run/vehicle_part.h"
#include "run/character_statistics.h"

using namespace Wreckfall;
using Character::Vehicle;

namespace {

// Total momentum of every body of the vehicle and its active figure.
engine::Vec2 Momentum(Vehicle& v) {
  engine::Vec2 p;
  for (auto* rb : v.gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(false))
    p += rb->velocity() * rb->mass();
  return p;
}

class PushTest : public wftest::PlayingSceneTest {
 protected:
  void TearDown() override {
    engine::Physics2D::SetGravity({0, -9.81f});
    PlayingSceneTest::TearDown();
  }
};

}  // namespace

TEST_F(PushTest, MeterEndsGiveMinAndMaxForceSpreadOverTwentyFiveSteps) {
  // Without gravity and off the ground nothing but the push moves the vehicle, so its momentum is the
  // push's impulse.
  engine::Physics2D::SetGravity({0, 0});
  for (float meter : {0.0f, 1.0f}) {
    manager().ResetDismount();
    RunFrames(2);
    Vehicle* v = vehicle();
    ASSERT_NE(v, nullptr);
    ASSERT_FLOAT_EQ(v->pushingDuration, 0.5f);
    // Clear of the ground, so no outside contact adds to the impulse.
    v->transform().Translate({0, 5, 0});
    RunFrames(1);
    engine::Vec3 expected = meter == 0 ? v->minForce : v->maxForce;
    manager().Push(meter);
    EXPECT_TRUE(v->pushing);
    EXPECT_NEAR(v->pushingForce.x, expected.x / 25, 1e-2) << "one twenty-fifth per step";
    RunSeconds(1.0);
    EXPECT_FALSE(v->pushing);
    EXPECT_EQ(v->pushApplications, 25) << "0.5 s at 0.02 s";
    engine::Vec2 p = Momentum(*v);
    // 25 steps of F/25 over 0.02 s each: the whole force for one step.
    EXPECT_NEAR(p.x, expected.x * GameConfig::FIXED_DELTA_TIME, expected.x * GameConfig::FIXED_DELTA_TIME * 0.02);
    EXPECT_NEAR(p.y, expected.y * GameConfig::FIXED_DELTA_TIME, 0.02 * expected.x * GameConfig::FIXED_DELTA_TIME);
  }
}

TEST_F(PushTest, SlowMotionRightAfterThePushStillDeliversTheWholeImpulse) {
  // At a fifth of the speed the step is 0.004 s: the push lasts its 0.5 s of scaled time, 125 steps of
  // the same per-step force, and so the same momentum as at full speed.
  engine::Physics2D::SetGravity({0, 0});
  Vehicle* v = vehicle();
  v->transform().Translate({0, 5, 0});
  RunFrames(1);
  manager().Push(1.0f);
  Cinematography::TimeVarianceAgency::EnterSlowMotionMode(5.0f);
  ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.004f);
  RunSeconds(3.0);  // 0.6 s of scaled time
  ASSERT_TRUE(Cinematography::TimeVarianceAgency::IsInSlowMotionMode());
  EXPECT_FALSE(v->pushing);
  EXPECT_EQ(v->pushApplications, 125);
  engine::Vec2 p = Momentum(*v);
  float want = v->maxForce.x * GameConfig::FIXED_DELTA_TIME;
  EXPECT_NEAR(p.x, want, want * 0.02) << "the full momentum, not a fifth of it";
}

TEST_F(PushTest, ShortDurationsPushOnceAndMetersBeyondOneExtrapolate) {
  for (float duration : {-1.0f, 0.0f, 0.02f}) {
    manager().ResetDismount();
    RunFrames(2);
    Vehicle* v = vehicle();
    v->pushingDuration = duration;
    manager().Push(1.5f);
    EXPECT_FALSE(v->pushing) << duration;
    EXPECT_EQ(v->pushApplications, 1) << duration;
    engine::Vec3 want = v->minForce + (v->maxForce - v->minForce) * 1.5f;
    EXPECT_NEAR(v->pushingForce.x, want.x, 1) << "no clamping";
    RunFrames(10);
    EXPECT_EQ(v->pushApplications, 1) << duration;
  }
}

TEST_F(PushTest, NextAndPrevPushableWalkCandidatesAcrossPoses) {
  // The default vehicle with both wheels made pushable too: three candidates on each of its two poses.
  manager().ResetDismount();
  Vehicle* v = vehicle();
  for (const char* w : {"FrontWheel", "RearWheel"}) v->gameObject()->FindChild(w)->SetTag(TagManager::PushablePart);
  RunFrames(2);
  ASSERT_EQ(v->poses.size(), 2u);
  ASSERT_EQ(v->pushableRigidbodies.size(), 3u);
  ASSERT_EQ(v->poseIndex, 0);
  v->pushableIndex = 2;
  v->NextPushable();
  EXPECT_EQ(v->poseIndex, 1);
  EXPECT_EQ(v->pushableIndex, 0);
  EXPECT_TRUE(v->poses[1]->activeSelf());
  EXPECT_FALSE(v->poses[0]->activeSelf());
  EXPECT_EQ(v->body()->gameObject(), v->poses[1].get()) << "the new pose's figure is the body";
  v->SwitchPose(0);
  v->pushableIndex = 0;
  v->PrevPushable();
  EXPECT_EQ(v->poseIndex, 1);
  EXPECT_EQ(v->pushableIndex, 2);
  v->SwitchPose(5);
  EXPECT_EQ(v->poseIndex, 1) << "out of range changes nothing";
}

TEST_F(PushTest, EjectFreesTheRiderOnceAndKicksTheCentrePart) {
  manager().Push(0.3f);
  RunSeconds(0.8);
  Vehicle* v = vehicle();
  Character::PoseEjector* e = v->currentPoseEjector();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(v->IsVehicleEjectable());
  std::vector<engine::Joint2D*> holding;
  for (auto& w : *e->outsideJoints) holding.push_back(w.get());
  EXPECT_EQ(holding.size(), 3u) << "two hands and the seat";
  engine::Rigidbody2D* center = body()->GetPart("vertebra_2")->GetComponent<engine::Rigidbody2D>();
  engine::Vec2 before = center->velocity();
  e->Eject();
  RunFrames(3);
  for (engine::Joint2D* j : holding) EXPECT_FALSE(j->enabled());
  EXPECT_GT(center->velocity().y, before.y + 1) << "the kick lifts the rider";
  EXPECT_FALSE(v->IsVehicleEjectable());
  e->Eject();  // a second call does nothing
  EXPECT_FALSE(e->outsideJoints.has_value());
}

TEST_F(PushTest, APieceWhoseTwoJointsBreakRaisesItsEventOnceAndFallsToTheDefaultLayer) {
  Vehicle* v = vehicle();
  ASSERT_FALSE(v->parts.empty());
  Character::VehiclePart* piece = v->parts[0];
  auto* held = piece->gameObject()->GetComponent<engine::Joint2D>();
  ASSERT_NE(held, nullptr);
  // A second hold on the same piece; both give way at the first pull of the run.
  auto* second = piece->gameObject()->AddComponent<engine::FixedJoint2D>();
  second->SetConnectedBody(held->connectedBody());
  held->SetBreakForce(0.001f);
  second->SetBreakForce(0.001f);
  ASSERT_NE(piece->gameObject()->layer(), LayerManager::Layer_Default);
  int raised = 0;
  piece->onJointBreak.Add([&] { ++raised; });
  // A broken joint is removed from its object, so it is watched through handles.
  engine::Weak<engine::Joint2D> heldHandle(held), secondHandle(second);
  manager().Push(1.0f);
  RunSeconds(0.5);
  EXPECT_TRUE(!heldHandle || heldHandle->broken()) << "the first hold broke";
  EXPECT_TRUE(!secondHandle || secondHandle->broken()) << "the second hold broke";
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(piece->isBreaked);
  EXPECT_EQ(piece->gameObject()->layer(), LayerManager::Layer_Default);
  EXPECT_EQ(manager().characterStatistics()->vehiclePartBroken(), 1);
}
