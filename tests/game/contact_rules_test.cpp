// What a limb's contact with each kind of scenery does, met by real contacts on the real figure during a
// run: scaling blocks bleed from 17 and thud above 20, sharp obstacles score 17 (once per 0.2 s) and bleed
// (blood once per 0.3 s), walls thud and draw blood above 40.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "contact_fixture.h"
#include "environment/blood_generator.h"
#include "run/character_statistics.h"
#include "run/game_config.h"

using namespace Wreckfall;
using Character::BodyModule::BodyPart;
using Environment::BloodGenerator;

namespace {

class ContactRulesTest : public wftest::ContactTest {
 protected:
  void AfterInit() override {
    ContactTest::AfterInit();
    // A run under way (so statistics count), with the figure held still where it sits; pushed past the
    // first 0.3 s of game time, which the sharp obstacles' clocks (starting at 0) would refuse.
    RunSeconds(0.5);
    manager().Push(0.0f);
    for (auto* rb : vehicle()->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(false)) {
      rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
      rb->SetVelocity({0, 0});
      rb->SetAngularVelocity(0);
    }
  }
  int Splashes() { return BloodGenerator::instance()->splashCount(); }
  float PropDame() { return manager().characterStatistics()->dameFromProps(); }
};

struct ContactCase {
  const char* tag;
  float speed;
  bool bleeds;   // the part's first bleeding
  bool blood;    // a splash at the contact
  bool thud;     // the fall sound on the part
  float scored;  // damage points added to the run
  bool breaks;   // a bone breaks
};

class ContactRuleTableTest : public ContactRulesTest, public ::testing::WithParamInterface<ContactCase> {};

std::string CaseName(const ::testing::TestParamInfo<ContactCase>& info) {
  std::string n = std::string(info.param.tag) + "_" + std::to_string(static_cast<int>(info.param.speed));
  for (char& c : n) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

}  // namespace

TEST_P(ContactRuleTableTest, OneContact) {
  const ContactCase& c = GetParam();
  BodyPart* shin = Part("left_leg");
  int bleeds = 0, breaks = 0;
  shin->onBleedFirstTime.Add([&](int) { ++bleeds; });
  shin->onBoneBreak.Add([&] { ++breaks; });
  int splashes = Splashes();
  ASSERT_TRUE(Strike(shin, c.tag, c.speed));
  EXPECT_EQ(bleeds, c.bleeds ? 1 : 0);
  EXPECT_EQ(Splashes() - splashes, c.blood ? 1 : 0);
  EXPECT_EQ(PlayedOn(shin->gameObject(), "fall_"), c.thud);
  EXPECT_FLOAT_EQ(PropDame(), c.scored);
  EXPECT_EQ(breaks, c.breaks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scenery, ContactRuleTableTest,
    ::testing::Values(
        // Scaling blocks: blood from 17, the thud only above 20; the speed itself is the damage.
        ContactCase{"ScalingBlock", 16, false, false, false, 0, false},
        ContactCase{"ScalingBlock", 17, true, true, false, 0, false},
        ContactCase{"ScalingBlock", 21, true, true, true, 0, false},
        ContactCase{"ScalingBlock", 35, true, true, true, 0, true},
        // Sharp obstacles: 17 points replace the contact's damage (a flash, not a break); below 5 they
        // still bleed but neither score nor splash.
        ContactCase{"SharpEnvObstacles", 60, true, true, false, 17, false},
        ContactCase{"SharpEnvObstacles", 4, true, false, false, 0, false},
        // Walls thud at any speed and splash above 40; they never count as bleeding.
        ContactCase{"Wall", 30, false, false, true, 0, false},
        ContactCase{"Wall", 41, false, true, true, 0, true},
        // Anything else only hurts.
        ContactCase{"Untagged", 41, false, false, false, 0, true}),
    CaseName);

TEST_F(ContactRulesTest, SharpObstacleClocksAreSharedByAllParts) {
  int splashes = Splashes();
  ASSERT_TRUE(Strike(Part("left_leg"), "SharpEnvObstacles", 20));
  ASSERT_TRUE(Strike(Part("head"), "SharpEnvObstacles", 20));  // within 0.2 s: one score, one splash
  EXPECT_FLOAT_EQ(PropDame(), 17);
  EXPECT_EQ(Splashes() - splashes, 1);
  RunSeconds(0.22);
  ASSERT_TRUE(Strike(Part("right_lowerarm"), "SharpEnvObstacles", 20));  // past 0.2 s, not yet 0.3 s
  EXPECT_FLOAT_EQ(PropDame(), 34);
  EXPECT_EQ(Splashes() - splashes, 1);
  RunSeconds(0.1);  // past 0.3 s since the first splash, 0.1 s since the last score
  ASSERT_TRUE(Strike(Part("left_leg"), "SharpEnvObstacles", 20));
  EXPECT_FLOAT_EQ(PropDame(), 34);
  EXPECT_EQ(Splashes() - splashes, 2);
}
