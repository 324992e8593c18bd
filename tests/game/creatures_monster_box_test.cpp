// The box monster: its state machine drawn many times from each state, and the real monster on test_plain
// biting the vehicle, carrying it, and letting a kept monster drop a vehicle from a run that is over.
#include <gtest/gtest.h>

#include <set>

#include "creatures_fixture.h"
#include "engine/core/random.h"
#include "props/creatures/monster_box.h"

using namespace wftest;
using Wreckfall::Environment::Obstacles::MonsterBox;
using S = MonsterBox::status;

namespace {

struct Step {
  S from;
  std::set<S> to;
  float minTime, maxTime;
};

class MonsterStateTest : public CreaturesTest, public ::testing::WithParamInterface<Step> {};

TEST_P(MonsterStateTest, NextStatesAndTimes) {
  const Step& c = GetParam();
  engine::GameObject* g = Place("MonsterBox", kAside);
  auto* m = g->GetComponent<MonsterBox>();
  ASSERT_TRUE(m);
  std::set<S> seen;
  for (int i = 0; i < 600; ++i) {
    m->stt = c.from;
    m->ChooseNextState();
    ASSERT_TRUE(c.to.count(m->stt)) << "from " << int(c.from) << " to " << int(m->stt);
    EXPECT_GE(m->remainTime, c.minTime);
    EXPECT_LE(m->remainTime, c.maxTime);
    seen.insert(m->stt);
  }
  EXPECT_EQ(seen, c.to) << "every way out is taken";
}

// devour is entered only from pullUp and always leaves to none; crush reaches it only through pullUp.
INSTANTIATE_TEST_SUITE_P(
    Table, MonsterStateTest,
    ::testing::Values(Step{S::none, {S::rushTo, S::headBack, S::none}, 0.2f, 2},
                      Step{S::rushTo, {S::none, S::headBack}, 0.2f, 1.5f}, Step{S::devour, {S::none}, 0.1f, 0.2f},
                      Step{S::headBack, {S::rushTo, S::crush}, 0.3f, 0.6f}, Step{S::crush, {S::none, S::pullUp}, 0, 1.5f},
                      Step{S::pullUp, {S::devour, S::none}, 0.1f, 0.3f}));

TEST_F(CreaturesTest, MonsterRushPointIsAlwaysAMapPointWithinReach) {
  engine::GameObject* g = Place("MonsterBox", kInPath);
  auto* m = g->GetComponent<MonsterBox>();
  engine::GameObject* head = g->FindChild("head");
  for (int i = 0; i < 200; ++i) {
    m->SetRushPoint();
    const engine::Vec2 from = head->transform().position().xy();
    EXPECT_LE((m->rushToPos - from).Length(), MonsterBox::kRayLength + 1e-3f);
    EXPECT_GT((m->rushToPos - from).Length(), 0.1f) << "not the head's own collider";
    m->SetCrushPoint();
    EXPECT_LT(m->crushPos.y, head->transform().position().y) << "a crush goes down (turned 71-111 degrees)";
  }
}

TEST_F(CreaturesTest, MonsterWaitsForThePushThenBitesAndCarriesTheVehicle) {
  engine::GameObject* g = Place("MonsterBox", Cog() + engine::Vec2{5, -1.8f});
  auto* m = g->GetComponent<MonsterBox>();
  RunGame(1.5);
  EXPECT_FALSE(MonsterBox::isActive);
  EXPECT_EQ(m->stt, S::none) << "still before the push, though the body is in reach";
  engine::GameObject* vehicleObject = vehicle()->gameObject();
  PushAndWake();
  // Pushed slowly, the rider stays near the monster.
  for (int i = 0; i < 20 * 90 && !m->carried(); ++i) RunFrames(1);
  EXPECT_TRUE(MonsterBox::isActive);
  ASSERT_EQ(m->carried(), vehicleObject) << "bit the vehicle";
  EXPECT_TRUE(m->biteOne);
  EXPECT_TRUE(vehicleObject->transform().IsChildOf(&g->FindChild("head")->transform()));
  // The vehicle swings with the head.
  const engine::Vec2 offset = vehicleObject->transform().position().xy() - g->FindChild("head")->transform().position().xy();
  RunGame(1.0);
  const engine::Vec2 now = vehicleObject->transform().position().xy() - g->FindChild("head")->transform().position().xy();
  EXPECT_LT((now - offset).Length(), 1.0f) << "held in the jaws";
}

TEST_F(CreaturesTest, AKeptMonsterDropsTheVehicleOfARunThatIsOver) {
  engine::GameObject* g = Place("MonsterBox", Cog() + engine::Vec2{5, -1.8f});
  auto* m = g->GetComponent<MonsterBox>();
  PushAndWake();
  for (int i = 0; i < 20 * 90 && !m->carried(); ++i) RunFrames(1);
  ASSERT_TRUE(m->carried());
  engine::Weak<engine::GameObject> old(m->carried());
  manager().ResetDismount();  // a reset that keeps the placed props
  RunFrames(3);
  EXPECT_FALSE(old) << "the old vehicle died with its run";
  EXPECT_FALSE(m->carried());
  EXPECT_FALSE(m->biteOne) << "ready to bite the new one";
  ASSERT_TRUE(vehicle());
  EXPECT_FALSE(vehicle()->transform().IsChildOf(&g->transform()));
}

}  // namespace
