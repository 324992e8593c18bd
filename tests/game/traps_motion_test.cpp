// Traps and moving obstacles from their real templates: the collapsing floor, the guillotine, the fist's
// punch cycle, and the rotating, swinging and sliding blocks.
#include <gtest/gtest.h>

#include <cmath>

#include "character/body.h"
#include "engine/physics/collider2d.h"
#include "props/traps/fist.h"
#include "props/traps/guillotine.h"
#include "props/traps/rotating_obstacle.h"
#include "props/traps/tire_spikes.h"
#include "traps_fixture.h"

using namespace Wreckfall::Environment::Obstacles;

namespace {

// Checks how traps move by placing their templates, running game time and comparing positions,
// rotations and body types with the expected ones. Triggered traps are set off by a dropped crate
// with a chosen tag, by one of the rider's own parts, or by calling the trigger handler directly.
// The swinging and sliding blocks are sampled against one recorded start time, and before a sample
// the game runs just for the time still missing, so frame rounding does not add up from one sample
// to the next.
class TrapMotionTest : public wftest::TrapsTest {
 protected:
  // A loose block dropped into a trap's trigger.
  engine::GameObject* Drop(engine::Vec2 at, const char* tag) {
    engine::GameObject* g = engine::GameObject::Create("Crate");
    // Tagged before it gets a body and a collider, so the crate already carries its tag when it
    // first touches a trigger.
    g->SetTag(tag);
    g->transform().SetPosition(at);
    g->AddComponent<engine::Rigidbody2D>();
    g->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
    return g;
  }
};

TEST_F(TrapMotionTest, TireSpikesCollapseOnlyUnderTheBodyOrTheVehicle) {
  struct Case { const char* tag; bool collapses; };
  const Case cases[] = {{"BodyPart", true}, {"PushablePart", true}, {"Untagged", false}, {"Wall", false}};
  float x = 30;
  for (const Case& c : cases) {
    engine::GameObject* trap = Place("TireSpikes", {x, -70});
    ASSERT_TRUE(trap);
    RunGame(0.6);  // the spikes start wobbling one segment after the other, then the floor is gathered
    auto* spikes = trap->GetComponentInChildren<TireSpikes>();
    ASSERT_TRUE(spikes);
    ASSERT_EQ(spikes->floorsRb2.size(), 4u);
    Drop({x, -68.9f}, c.tag);
    RunGame(0.5);
    // The component is gone from the trap once the floor has collapsed, so failing to find it is
    // the sign that the crate set it off.
    const bool gone = !trap->GetComponentInChildren<TireSpikes>();
    EXPECT_EQ(gone, c.collapses) << c.tag;
    for (int i = 0; i < 4; ++i) {
      engine::Rigidbody2D* floor = BodyOf(trap, "Floor" + std::to_string(i));
      ASSERT_TRUE(floor);
      // Comparing against the expected value checks both directions: under a BodyPart crate all
      // four floors must turn dynamic and fall, under a Wall crate none may.
      EXPECT_EQ(floor->bodyType() == engine::RigidbodyType2D::Dynamic, c.collapses) << c.tag << " floor " << i;
    }
    // The traps stand 6 units apart, at 30, 36, 42 and 48, so a collapsed floor or a leftover
    // crate does not disturb the next case.
    x += 6;
  }
}

TEST_F(TrapMotionTest, SpikeTuftsWobbleOutOfPhase) {
  engine::GameObject* trap = Place("TireSpikes", kAside);
  ASSERT_TRUE(trap);
  engine::Transform* first = &trap->FindChild("Floor0")->FindChild("SpikeL")->transform();
  engine::Transform* last = &trap->FindChild("Floor3")->FindChild("SpikeR")->transform();
  // Local positions leave out where the trap was placed, so just the wobble itself is measured.
  const float firstX = first->localPosition().x, lastX = last->localPosition().x;
  RunGame(0.2);
  EXPECT_GT(first->localPosition().x, firstX + 0.01f) << "the first segment's left tuft moves right";
  EXPECT_NEAR(last->localPosition().x, lastX, 1e-4f) << "the last segment has not started yet";
  // This brings the total to 1.0 s, by which time the wobble has reached the last segment too.
  RunGame(0.8);
  EXPECT_LT(last->localPosition().x, lastX - 0.01f) << "the last segment's right tuft moves left";
}

TEST_F(TrapMotionTest, GuillotineHangsUntilABodyPartEntersThenFallsOnce) {
  engine::GameObject* trap = Place("Guillotine", kAside);
  ASSERT_TRUE(trap);
  engine::Rigidbody2D* blade = BodyOf(trap, "Blade");
  ASSERT_TRUE(blade);
  const float hung = blade->position().y;
  Drop({kAside.x, kAside.y + 1.0f}, "Untagged");  // no body part: it keeps hanging
  RunGame(1.0);
  EXPECT_TRUE(blade->isKinematic());
  EXPECT_NEAR(blade->position().y, hung, 1e-4f);

  // The rider's own thigh, pushed loose and laid under the blade.
  PushAndWake();
  RunFrames(2);
  engine::GameObject* thigh = body()->parts().at("left_thigh")->gameObject();
  thigh->GetComponent<engine::Rigidbody2D>()->SetPosition({kAside.x, kAside.y + 0.6f});
  RunGame(1.0);
  // While kinematic the blade ignores gravity, so its release is what makes it fall.
  EXPECT_FALSE(blade->isKinematic());
  EXPECT_LT(blade->position().y, hung - 1.0f) << "the blade dropped";
  // Without its component the blade cannot be set off a second time, and with its triggers turned
  // into solid colliders it hits what it lands on instead of passing through.
  EXPECT_FALSE(blade->gameObject()->GetComponent<Guillotine>());
  for (auto* c : blade->gameObject()->GetComponents<engine::Collider2D>()) EXPECT_FALSE(c->isTrigger());
}

TEST_F(TrapMotionTest, FistPunchesOnlyAtTheTorsoAndThighs) {
  struct Case { const char* part; bool punches; };
  const Case cases[] = {{"vertebra_1", true}, {"vertebra_2", true}, {"left_thigh", true}, {"right_thigh", true},
                        {"left_lowerarm", false}, {"head", false}, {"left_lowerleg", false}};
  // The choice depends on the part's name alone, so it can be checked without placing a trap.
  for (const Case& c : cases) EXPECT_EQ(Fist::PunchesAt(c.part), c.punches) << c.part;
}

TEST_F(TrapMotionTest, FistPunchCycleReturnsToRestBeforeTheNext) {
  engine::GameObject* trap = Place("Fist", kAside);
  ASSERT_TRUE(trap);
  auto* fist = trap->GetComponent<Fist>();
  ASSERT_TRUE(fist);
  engine::Rigidbody2D* glove = BodyOf(trap, "Glove");
  const engine::Vec2 rest = glove->position();
  // Hands the part's collider straight to the trigger handler, so the rider does not have to be
  // moved to the trap.
  auto touch = [&](const char* part) {
    engine::GameObject* p = body()->parts().at(part)->gameObject();
    fist->OnTriggerEnter2D(p->GetComponent<engine::Collider2D>());
  };

  touch("left_lowerarm");
  EXPECT_FALSE(fist->hitting);
  // The second round shows that a finished punch leaves the fist ready for another.
  for (const char* part : {"vertebra_1", "left_thigh"}) {
    touch(part);
    ASSERT_TRUE(fist->hitting) << part;
    float longest = 0, farthest = 0;
    // A limit of 2 s of game time: a punch that never ends then fails the check after the loop
    // instead of hanging the test.
    double end = engine::Time::time() + 2;
    while (fist->hitting && engine::Time::time() < end) {
      touch("vertebra_2");  // touches while punching change nothing
      RunFrames(1);
      // The peaks are kept frame by frame, because both values are back at rest when the loop
      // ends.
      longest = std::max(longest, fist->s);
      farthest = std::max(farthest, (glove->position() - rest).Length());
    }
    EXPECT_FALSE(fist->hitting) << part << ": the punch ends";
    EXPECT_GT(longest, 1.0f) << part;
    EXPECT_GT(farthest, 1.2f) << part << ": the glove went out with the spring";
    EXPECT_FLOAT_EQ(fist->s, fist->orgS) << part << ": back exactly at rest";
    // The glove is a physics body that follows the spring, so it gets two more frames and a loose
    // tolerance, where the spring value itself must match exactly.
    RunFrames(2);
    EXPECT_LT((glove->position() - rest).Length(), 0.05f) << part;
  }
}

TEST_F(TrapMotionTest, RotatingBarSpinsAtItsDrawnSpeed) {
  engine::GameObject* trap = Place("RotatingObstacle", kAside);
  ASSERT_TRUE(trap);
  auto* spin = trap->GetComponentInChildren<RotatingObstacle>();
  ASSERT_TRUE(spin);
  RunFrames(2);
  ASSERT_GE(spin->spinSpeed(), 360.0f);
  ASSERT_LE(spin->spinSpeed(), 720.0f);
  engine::Rigidbody2D* bar = BodyOf(trap, "Bar");
  const float before = bar->rotation();
  RunGame(1.0);
  // Speed is in degrees per second, so one second of turning should equal it, within 18 degrees at
  // 360 and 36 at 720. This relies on rotation() running on past a full turn instead of wrapping.
  EXPECT_NEAR(bar->rotation() - before, spin->spinSpeed(), spin->spinSpeed() * 0.05f);
}

TEST_F(TrapMotionTest, SwingingBallSwingsBetweenItsAngles) {
  engine::GameObject* trap = Place("SwingingObstacle", kAside);
  ASSERT_TRUE(trap);
  engine::Rigidbody2D* axis = BodyOf(trap, "axis");
  ASSERT_TRUE(axis);
  RunFrames(2);
  const double t0 = engine::Time::time();
  struct Sample { double at; float angle; };
  // The samples sit at the ends of the swing: 120 degrees one way in 0.65 s and the same back, so
  // a full swing takes 1.3 s.
  const Sample samples[] = {{0.0, -60}, {0.65, 60}, {1.3, -60}, {1.95, 60}};
  for (const Sample& s : samples) {
    // If the clock already stands 0.01 s past the previous sample, this runs 0.64 s instead of
    // 0.65 s.
    RunGame(t0 + s.at - engine::Time::time());
    EXPECT_NEAR(axis->rotation(), s.angle, 6.0f) << "at " << s.at;
  }
}

TEST_F(TrapMotionTest, SlidingBlockGoesToItsEndAndBack) {
  engine::GameObject* trap = Place("SlidingBlock", kAside);
  ASSERT_TRUE(trap);
  engine::Rigidbody2D* block = BodyOf(trap, "Block");
  const engine::Vec2 top = block->position();
  const engine::Vec2 end = trap->FindChild("End")->transform().position().xy();
  const double t0 = engine::Time::time();
  struct Sample { double at; float share; };  // share of the way from the top to the end
  // One way takes 0.9 s. The samples at 0.45 and 1.35 s expect the block in the middle, once going
  // out and once coming back.
  const Sample samples[] = {{0.45, 0.5f}, {0.9, 1.0f}, {1.35, 0.5f}, {1.8, 0.0f}};
  for (const Sample& s : samples) {
    RunGame(t0 + s.at - engine::Time::time());
    const engine::Vec2 want = top + (end - top) * s.share;
    EXPECT_LT((block->position() - want).Length(), 0.12f) << "at " << s.at;
  }
}

}  // namespace
