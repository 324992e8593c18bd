// The glass pane, its shards and the brick pile, from their real templates, stepped on the virtual clock.
#include "explosives_fixture.h"
#include "props/explosives/glass.h"
#include "props/explosives/pile_of_brick.h"
#include "props/explosives/shards_glass.h"

namespace wftest {
namespace {

using Wreckfall::Environment::Obstacles::Glass;
using Wreckfall::Environment::Obstacles::PileOfBrick;
using Wreckfall::Environment::Obstacles::ShardsGlass;

// High over test_plain's start in weightless space, so only the probe touches it.
constexpr engine::Vec2 kPane{0, 12};

// Starts a run so that prop score is counted, then switches gravity off so that probes and
// fragments keep to the lines they were sent along.
class BreakablesTest : public ExplosivesTest {
 protected:
  void AfterInit() override {
    ExplosivesTest::AfterInit();
    Push(0.0f);  // a run to score in; the vehicle barely moves
    engine::Physics2D::SetGravity({0, 0});
  }
  void TearDown() override {
    // Gravity is global to the physics world, so it is restored before the base tears down;
    // otherwise later tests could run weightless.
    engine::Physics2D::SetGravity({0, -9.81f});
    ExplosivesTest::TearDown();
  }
};

// One probe thrown at the pane and what should come of it. The name becomes part of the test's
// name, so it may hold only letters and digits.
struct PaneCase {
  const char* name;
  float speed;
  const char* tag;
  bool isBodyPart;
  bool breaks;
  float score;
};

class GlassHitTest : public BreakablesTest, public ::testing::WithParamInterface<PaneCase> {};

// Breaking has two stages: readyForBroke and the score come with the hit, while the pane is
// swapped for its shards only after kBreakDelay.
TEST_P(GlassHitTest, BreaksOnAHitAboveItsEnduranceAndBurstsAMomentLater) {
  const PaneCase& c = GetParam();
  engine::GameObject* g = Place("Glass", kPane);
  Glass* glass = g->GetComponent<Glass>();
  ASSERT_TRUE(glass && glass->glassModel);
  ASSERT_EQ(glass->shardsOfGlass.size(), 10u);
  for (auto* shard : glass->shardsOfGlass) EXPECT_FALSE(shard->gameObject()->activeSelf());
  // The probe starts 2 to the left of the pane. Even the slowest case, at speed 15, covers that in
  // about 0.13 s, well inside the 0.6 s limit.
  Probe(kPane - engine::Vec2{2, 0}, {c.speed, 0}, c.tag, c.isBodyPart);
  // RunUntil gives a negative value when the condition is not met in time, which is the expected
  // result for the cases that do not break.
  double hit = RunUntil([&] { return glass->readyForBroke; }, 0.6);
  if (!c.breaks) {
    EXPECT_LT(hit, 0);
    EXPECT_TRUE(glass->glassModel->activeSelf());
    EXPECT_FLOAT_EQ(PropScore(), 0);
    return;
  }
  ASSERT_GT(hit, 0);
  EXPECT_FLOAT_EQ(PropScore(), c.score) << "the break scores at once";
  EXPECT_TRUE(glass->glassModel->activeSelf());
  // Copied now because the Glass component is gone by the time the shards are checked.
  std::vector<engine::Rigidbody2D*> shards = glass->shardsOfGlass;
  engine::GameObject* model = glass->glassModel;
  engine::Vec2 centre = model->transform().position().xy();
  double burst = RunUntil([&] { return !model->activeSelf(); }, 0.5);
  ASSERT_GT(burst, 0);
  EXPECT_NEAR(burst - hit, Glass::kBreakDelay, kFrameSlack);
  RunFrames(1);
  EXPECT_FALSE(g->GetComponent<Glass>()) << "the spent pane keeps its object but not its behaviour";
  for (auto* shard : shards) {
    ASSERT_TRUE(shard->gameObject()->activeSelf());
    engine::Vec2 out = shard->transform().position().xy() - centre;
    // A positive dot product means that the velocity points outwards from the centre, whatever
    // direction the shard took.
    EXPECT_GT(engine::Vec2::Dot(shard->velocity(), out), 0) << "shards fly away from the pane's centre";
  }
}

// The limit is exclusive: a limb at exactly 15 leaves the pane whole and one at 15.2 breaks it for
// 450. The vehicle deck breaks it without scoring, and an untagged body does nothing even at 30,
// so speed alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlassHitTest,
    ::testing::Values(PaneCase{"LimbAtExactlyFifteen", 15.0f, "BodyPart", true, false, 0},
                      PaneCase{"LimbJustAboveFifteen", 15.2f, "BodyPart", true, true, 450},
                      PaneCase{"VehicleDeckWithoutALimb", 20.0f, "PushablePart", false, true, 0},
                      PaneCase{"SomethingElseHard", 30.0f, "Untagged", false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BreakablesTest, AShardThatCutsALimbScoresAndStaysWhileTheOthersVanish) {
  engine::GameObject* g = Place("Glass", kPane);
  Glass* glass = g->GetComponent<Glass>();
  // The pane's behaviour goes with the burst; what it held stays.
  std::vector<engine::Rigidbody2D*> shards = glass->shardsOfGlass;
  engine::GameObject* model = glass->glassModel;
  // A vehicle deck breaks the pane without scoring, so the shards' score stands alone.
  Probe(kPane - engine::Vec2{2, 0}, {20, 0}, "PushablePart", false);
  ASSERT_GT(RunUntil([&] { return !model->activeSelf(); }, 1.0), 0);
  engine::GameObject* shard = shards.front()->gameObject();
  // The weak handle turns false if the shard is destroyed, so its survival can be tested later
  // without touching a dead object.
  engine::Weak<engine::GameObject> stuck(shard);
  int others = static_cast<int>(shards.size()) - 1;
  // A limb hanging where the first shard flies.
  engine::GameObject* limb = Probe(shard->transform().position().xy(), {0, 0});
  RunFrames(3);
  ShardsGlass* sg = shard->GetComponent<ShardsGlass>();
  ASSERT_TRUE(sg && sg->stuck());
  EXPECT_EQ(shard->transform().parent(), &limb->transform());
  EXPECT_TRUE(shard->GetComponent<engine::Rigidbody2D>()->isKinematic());
  // Waiting past the longest life ensures that every shard not held by the limb has had its time.
  RunSeconds(ShardsGlass::kMaxLife + 0.1);
  EXPECT_TRUE(stuck) << "a stuck shard stays in the limb";
  // Other shards may cut the same limb; each that does scores once and stays, the rest are gone.
  int alive = 0, inLimb = 0;
  // Each stuck shard adds 1, since the bool converts to 0 or 1.
  for (auto* s : limb->GetComponentsInChildren<ShardsGlass>(true)) inLimb += s->stuck();
  alive = CountComponents<ShardsGlass>();
  EXPECT_GE(inLimb, 1);
  // With 10 shards, others is 9, so at most 9 may be stuck: at least one has to miss the limb and
  // vanish.
  EXPECT_LT(inLimb, others + 1);
  // Equal counts mean that no shard survives anywhere except in the limb.
  EXPECT_EQ(alive, inLimb) << "unstuck shards vanish within " << ShardsGlass::kMaxLife << " s";
  EXPECT_FLOAT_EQ(PropScore(), ShardsGlass::dameScore * static_cast<float>(inLimb));
}

TEST_F(BreakablesTest, ABrickPileBurstsLeavesItsBaseBrickAndTheRestVanishAfterItsBehaviourIsGone) {
  const engine::Template* t = engine::Templates::Load("Environment/Props/MapPieces/PileOfBrick");
  ASSERT_TRUE(t);
  engine::GameObject* pile = engine::Instantiate(*t, engine::Vec3(kPane, 0), 0);
  PileOfBrick* p = pile->GetComponent<PileOfBrick>();
  ASSERT_TRUE(p && p->brickParent && p->HitEffect && p->mainCol);
  ASSERT_GE(p->childRb.size(), 10u);
  // The behaviour goes with the burst; what it held stays.
  std::vector<engine::Rigidbody2D*> bricks = p->childRb;
  engine::GameObject* picture = p->brickParent;
  engine::GameObject* dust = p->HitEffect;
  engine::Collider2D* mainCol = p->mainCol;
  // Taken before the hit, so that even a small shift of the base brick during the burst would
  // show.
  engine::Vec3 basePos = bricks[0]->transform().position();
  Probe(kPane - engine::Vec2{3, 0}, {12, 0}, "PushablePart", false);
  // Hiding the whole picture marks the burst. The probe needs about 0.25 s for its 3 units at
  // speed 12, so 1 s is ample.
  ASSERT_GT(RunUntil([&] { return !picture->activeSelf(); }, 1.0), 0);
  RunFrames(2);
  EXPECT_FALSE(pile->GetComponent<PileOfBrick>());
  EXPECT_TRUE(dust->activeSelf()) << "dust where it was hit";
  EXPECT_FALSE(mainCol->enabled());
  // Index 0 is the base brick, which does not fly, so both loops over the loose bricks start at 1.
  for (size_t i = 1; i < bricks.size(); ++i) {
    EXPECT_TRUE(bricks[i]->gameObject()->activeSelf());
    EXPECT_GT(bricks[i]->velocity().Length(), 1.0f) << "brick " << i << " flies off";
  }
  // The pile's component is already gone here, so the vanishing has to work without it. The bricks
  // are switched off rather than destroyed, which keeps these pointers usable.
  RunSeconds(PileOfBrick::kMaxVanish + 0.1);
  for (size_t i = 1; i < bricks.size(); ++i) EXPECT_FALSE(bricks[i]->gameObject()->activeSelf()) << i;
  EXPECT_TRUE(bricks[0]->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ((bricks[0]->transform().position() - basePos).Length(), 0) << "the base brick stays put";
}

}  // namespace
}  // namespace wftest
