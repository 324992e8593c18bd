// Boxy Boo's grab-and-drag and the charging box, on the figure resting at the end of test_plain's floor.
#include <gtest/gtest.h>

#include <set>

#include "creatures_fixture.h"
#include "engine/physics/joint2d.h"
#include "props/creatures/boxy_boo.h"
#include "props/creatures/boxy_monster.h"

using namespace wftest;
using Wreckfall::Environment::Obstacles::BoxyBoo;
using Wreckfall::Environment::Obstacles::BoxyMonster;

namespace {

// The head is polled each frame from the cast until it is home again. The joints are checked on
// the way, the release and the cooldown afterwards.
TEST_F(CreaturesTest, BoxyBooDragsLimbsHomeLetsGoAndRestsThreeSeconds) {
  PushAndWake();
  RunGame(8.5);
  const engine::Vec2 rest = Cog();
  engine::GameObject* g = Place("BoxyBoo", rest + engine::Vec2{-6, -0.6f});
  auto* boo = g->GetComponent<BoxyBoo>();
  ASSERT_TRUE(boo);
  engine::Rigidbody2D* head = BodyOf(g, "head");
  const engine::Vec2 home = g->FindChild("spawnHeadPos")->transform().position().xy();
  size_t mostHeld = 0;
  double homeAt = -1;
  while (engine::Time::time() < 20 && homeAt < 0) {
    RunFrames(1);
    // A new set each frame makes mostHeld the peak number of limbs held at once, not a sum over
    // the whole drag.
    std::set<engine::Rigidbody2D*> bodies;
    for (auto& j : boo->targetJoinCreate) {
      ASSERT_TRUE(j);
      EXPECT_EQ(j->connectedBody(), head);
      EXPECT_TRUE(bodies.insert(j->attachedRigidbody()).second) << "one joint per limb";
    }
    mostHeld = std::max(mostHeld, bodies.size());
    // Stillness alone would also match a head that has not been cast yet, so canCast must be spent
    // as well. If this never happens, homeAt stays -1 and the assertion after the loop fails.
    if (!boo->canCast && !boo->headMoving()) homeAt = engine::Time::time();
  }
  ASSERT_GE(homeAt, 0) << "the head came home";
  EXPECT_GE(mostHeld, 2u) << "it held two limbs or more";
  EXPECT_LT((head->position() - home).Length(), 0.3f);
  EXPECT_LT((Cog() - home).Length(), (rest - home).Length() - 1) << "the body was dragged towards the box";
  RunFrames(2);
  EXPECT_TRUE(boo->targetJoinCreate.empty()) << "let go at home";
  // An emptied list would not show a joint left behind on a limb, so the figure's own hinges are
  // searched too.
  for (auto* part : body()->gameObject()->GetComponentsInChildren<Wreckfall::Character::BodyModule::BodyPart>())
    for (auto* j : part->gameObject()->GetComponents<engine::HingeJoint2D>()) EXPECT_NE(j->connectedBody(), head);
  // The two waits bracket the end of the cooldown: with 3 s they look at about 2.9 s and 3.1 s.
  RunGame(boo->cooldown - 0.1);
  EXPECT_FALSE(boo->canCast) << "cooling down";
  RunGame(0.2);
  EXPECT_TRUE(boo->canCast || boo->headMoving()) << "ready (and casting) after 3 s";
}

TEST_F(CreaturesTest, ChargingBoxHoldsStillUntilThePushThenCharges) {
  // The box stands 8 to the right of the body, so a charge towards it must have negative x
  // velocity.
  engine::GameObject* g = Place("BoxyMonster", Cog() + engine::Vec2{8, -1.8f});
  auto* box = g->GetComponent<BoxyMonster>();
  engine::Rigidbody2D* rb = g->GetComponent<engine::Rigidbody2D>();
  RunGame(1);
  EXPECT_EQ(box->charges, 0);
  EXPECT_LT(rb->velocity().Length(), 0.5f);
  PushAndWake();
  RunFrames(2);
  EXPECT_EQ(box->charges, 1);
  EXPECT_TRUE(box->isAttacking);
  EXPECT_LT(rb->velocity().x, -box->speed * 0.5f) << "towards the body on its left";
}

}  // namespace
