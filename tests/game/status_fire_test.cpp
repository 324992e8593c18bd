// Fire on the real figure: a limb entering a trigger tagged "Bonfire" burns for 2 s more (at most 4 s
// left), and the fire scores 14 at most every 3 s for the whole body.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "status_fixture.h"

using namespace Wreckfall;

namespace {

struct FireCase {
  const char* name;
  std::vector<float> entries;  // seconds after the first entry
  float burnEnds;              // seconds after the first entry
  float scored;
};

class FireTest : public wftest::StatusTest, public ::testing::WithParamInterface<FireCase> {
 protected:
  void SetUp() override {
    StatusTest::SetUp();
    StartRun();
    RunSeconds(3);  // the fire's score clock starts at 0: be past its first 3 s
  }
  // A part without a fire effect reads as not burning, which is why the burn test first asserts
  // that the thigh has one.
  static bool Burning(BodyPart* p) { return p->fireEf && p->fireEf->gameObject()->activeSelf(); }
};

}  // namespace

TEST_P(FireTest, EntriesExtendTheBurnUpToFourSecondsAndScoreAtMostEveryThree) {
  const FireCase& c = GetParam();
  BodyPart* thigh = Part("left_thigh");
  ASSERT_NE(thigh->fireEf, nullptr) << "the fire effect comes with the content";
  // The circle is small enough to touch the thigh without reaching the right leg, which is checked
  // at the end.
  engine::GameObject* fire = Trigger("Bonfire", 0.04f);
  const float score0 = damageScore();
  const float t0 = engine::Time::time();
  for (float at : c.entries) {
    while (engine::Time::time() < t0 + at) RunFrames(1);
    Enter(fire, thigh->transform().position().xy());
    EXPECT_TRUE(Burning(thigh)) << c.name << " entry at " << at;
    EXPECT_LE(thigh->remainTimeBurn, BodyPart::maxTimeBurn);
  }
  while (Burning(thigh) && engine::Time::time() < t0 + 10) RunFrames(1);
  // The wait gives up 10 s after the start, so a burn that never ends fails here instead of
  // hanging. The tolerance covers the frames it takes to enter the trigger.
  EXPECT_NEAR(engine::Time::time() - t0, c.burnEnds, 0.06) << c.name;
  EXPECT_FALSE(thigh->burnRoutine()) << "the burning routine ends with the burn";
  EXPECT_EQ(thigh->remainTimeBurn, 0);
  EXPECT_FLOAT_EQ(damageScore() - score0, c.scored) << c.name;
  EXPECT_FALSE(Burning(Part("right_leg"))) << "only the limb in the fire burns";
}

// Each entry adds 2 s to what is left, capped at 4. Standing in it: 2 s at 0, 1.5 + 2 = 3.5 at
// 0.5, 3 + 2 cut to 4 at 1, 3.5 + 2 cut to 4 at 1.5, so it ends at 5.5.
INSTANTIATE_TEST_SUITE_P(
    Entries, FireTest,
    ::testing::Values(FireCase{"once", {0}, 2, 14}, FireCase{"again after 1 s", {0, 1}, 4, 14},
                      FireCase{"standing in it", {0, 0.5f, 1, 1.5f}, 5.5f, 14},
                      FireCase{"a new fire after the clock", {0, 3.5f}, 5.5f, 28}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest accepts only letters, digits and underscores here, and the case names contain
      // spaces. The cast matters because isalnum is undefined for negative char values.
      for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(FireTest, TheWholeBodyInAFireScoresOnceForAllItsLimbs) {
  // A radius of 3 covers the whole figure from its middle, so all the limbs enter in the same
  // step.
  engine::GameObject* fire = Trigger("Bonfire", 3);
  const float score0 = damageScore();
  Enter(fire, Part("vertebra_2")->transform().position().xy());
  for (BodyPart* p : AllParts()) EXPECT_TRUE(Burning(p)) << p->gameObject()->name();
  EXPECT_FLOAT_EQ(damageScore() - score0, 14) << "fourteen limbs, one score";
  RunSeconds(1);
  Enter(fire, Part("vertebra_2")->transform().position().xy());
  EXPECT_FLOAT_EQ(damageScore() - score0, 14) << "1 s later";
  // This is about 3.1 s after the scored entry but only 2.1 s after the unscored one, so the
  // second score also shows that an unscored entry does not restart the clock.
  RunSeconds(2.1);
  Enter(fire, Part("vertebra_2")->transform().position().xy());
  EXPECT_FLOAT_EQ(damageScore() - score0, 28) << "more than 3 s after the first";
}

TEST_F(FireTest, OtherTriggersDoNotBurn) {
  // Same size and place as the fire above, so the tag is the only difference.
  engine::GameObject* water = Trigger("Untagged", 3);
  Enter(water, Part("vertebra_2")->transform().position().xy());
  for (BodyPart* p : AllParts()) EXPECT_FALSE(Burning(p)) << p->gameObject()->name();
}
