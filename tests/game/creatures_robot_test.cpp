// The walking bomb: it walks with the "Walk" state towards the body, stops at the edge of a drop, and a
// limb touching it sets it off once, for 50 prop damage however many limbs are in the blast.
#include <gtest/gtest.h>

#include "creatures_fixture.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "props/creatures/robot_boom.h"
#include "run/character_statistics.h"

using namespace wftest;
using Wreckfall::Environment::Obstacles::RobotBoom;

namespace {

TEST_F(CreaturesTest, RobotWalksToTheBodyAndStopsAtTheEdgeOfADrop) {
  PushAndWake();
  RunGame(8.5);  // the figure rests at the end of test_plain's floor
  const engine::Vec2 rest = Cog();
  // A ledge a unit high ending 9 short of the body: the drop at its end is the hole.
  engine::GameObject* ledge = engine::GameObject::Create("Ledge");
  ledge->SetTag("Wall");
  ledge->AddComponent<engine::BoxCollider2D>()->SetSize({4, 1});
  ledge->transform().SetPosition(engine::Vec2{rest.x - 11, -69.5f});
  RunFrames(1);
  engine::GameObject* g = Place("RobotBoom", {rest.x - 12.5f, -69});
  auto* robot = g->GetComponent<RobotBoom>();
  ASSERT_TRUE(robot);
  engine::Animator* anim = g->GetComponentInChildren<engine::Animator>();
  RunGame(0.3);
  EXPECT_TRUE(robot->feetTouchTheGround);
  EXPECT_TRUE(robot->isMoving);
  EXPECT_EQ(anim->currentState(), "Walk");
  EXPECT_TRUE(robot->lookAtRight) << "turned to the body on its right";
  const float startX = g->transform().position().x;
  RunGame(4);
  EXPECT_GT(g->transform().position().x, startX + 0.4f) << "it walked";
  EXPECT_FALSE(robot->GroundAhead()) << "it stands at the edge";
  EXPECT_NEAR(g->transform().position().y, -69, 0.1f) << "and did not walk off it";
  EXPECT_LT(g->transform().position().x, rest.x - 9 + 0.35f) << "still on the ledge";
  EXPECT_NEAR(g->GetComponent<engine::Rigidbody2D>()->velocity().x, 0, 1e-3f);
  EXPECT_TRUE(g->activeSelf());
}

TEST_F(CreaturesTest, RobotIsIdleUntilThePushAndBlinksWhileWalking) {
  engine::GameObject* g = Place("RobotBoom", Cog() + engine::Vec2{6, -1.8f});
  auto* robot = g->GetComponent<RobotBoom>();
  RunGame(1);
  EXPECT_FALSE(robot->isMoving);
  EXPECT_EQ(g->GetComponentInChildren<engine::Animator>()->currentState(), "Idle");
  EXPECT_FALSE(g->FindChild("LightA")->activeSelf());
  EXPECT_FALSE(g->FindChild("LightB")->activeSelf());
  PushAndWake();
  RunFrames(4);
  EXPECT_TRUE(robot->isMoving);
  EXPECT_NE(g->FindChild("LightA")->activeSelf(), g->FindChild("LightB")->activeSelf()) << "one light at a time";
}

TEST_F(CreaturesTest, ALimbTouchExplodesTheRobotOnceForFifty) {
  engine::GameObject* g = Place("RobotBoom", kInPath);
  auto* robot = g->GetComponent<RobotBoom>();
  engine::GameObject* blast = g->transform().parent()->gameObject()->FindChild("Explosion");
  ASSERT_TRUE(blast) << "the blast waits beside the robot";
  PushAndWake();
  while (engine::Time::time() < 10 && g->activeSelf()) RunFrames(1);
  ASSERT_FALSE(g->activeSelf()) << "touched and gone";
  EXPECT_TRUE(robot->exploded);
  EXPECT_TRUE(blast->GetComponent<engine::ParticleSystem>()->isPlaying());
  RunGame(4);
  ASSERT_TRUE(manager().characterStatistics());
  EXPECT_EQ(manager().characterStatistics()->dameFromProps(), 50.0f);
}

}  // namespace
