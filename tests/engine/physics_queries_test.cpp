// Ray casts, overlaps and collider geometry queries, with layer masks and the trigger option.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

using namespace engine;

namespace wftest {
namespace {

class PhysicsQueriesTest : public PhysicsTest {
 protected:
  // Three unit boxes along +x at 2, 4 (layer 1, a trigger) and 6; a ball on layer 3 at 8.
  void AfterInit() override {
    PhysicsTest::AfterInit();
    near_ = Ground({2, 0}, {1, 1});
    mid_ = Ground({4, 0}, {1, 1});
    mid_->gameObject()->SetLayer(1);
    mid_->SetIsTrigger(true);
    far_ = Ground({6, 0}, {1, 1});
    Rigidbody2D* ball = Ball("ball", {8, 0});
    ball->SetBodyType(RigidbodyType2D::Kinematic);
    ball->gameObject()->SetLayer(3);
    ball_ = ball->gameObject()->GetComponent<Collider2D>();
  }
  BoxCollider2D *near_ = nullptr, *mid_ = nullptr, *far_ = nullptr;
  Collider2D* ball_ = nullptr;
};

TEST_F(PhysicsQueriesTest, RaycastAllReturnsHitsNearestFirstWithinTheMask) {
  auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider, near_);
  EXPECT_EQ(hits[1].collider, mid_);
  EXPECT_EQ(hits[2].collider, far_);
  EXPECT_EQ(hits[3].collider, ball_);
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
  EXPECT_NEAR(hits[3].distance, 7.5f, 1e-4f);
  EXPECT_EQ(hits[3].rigidbody, ball_->attachedRigidbody());

  // A mask without layer 0 skips the plain boxes; a short ray stops before the far ones.
  auto masked = Physics2D::RaycastAll({0, 0}, {1, 0}, Physics2D::kInfinity, Physics2D::LayerBit(1) | Physics2D::LayerBit(3));
  ASSERT_EQ(masked.size(), 2u);
  EXPECT_EQ(masked[0].collider, mid_);
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 5).size(), 2u);
  EXPECT_NEAR(Physics2D::RaycastAll({0, 0}, {1, 0}, 5)[1].fraction, 3.5f / 5, 1e-4f);

  // First hit.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, near_);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, Physics2D::LayerBit(3)).collider, ball_);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f));
  EXPECT_EQ(Physics2D::Linecast({10, 0}, {0, 0}).collider, ball_);
}

TEST_F(PhysicsQueriesTest, TriggerAndStartInsideOptions) {
  Physics2D::SetQueriesHitTriggers(false);
  auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[1].collider, far_);
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), nullptr);
  Physics2D::SetQueriesHitTriggers(true);
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), mid_);

  // A ray from inside a collider hits it at once, facing back along the ray.
  RaycastHit2D inside = Physics2D::Raycast({2, 0.2f}, {1, 0});
  EXPECT_EQ(inside.collider, near_);
  EXPECT_EQ(inside.distance, 0);
  EXPECT_NEAR(inside.normal.x, -1, 1e-5f);
  Physics2D::SetQueriesStartInColliders(false);
  EXPECT_EQ(Physics2D::Raycast({2, 0.2f}, {1, 0}).collider, mid_);
}

TEST_F(PhysicsQueriesTest, OverlapsRespectMasks) {
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.4f), nullptr);
  auto all = Physics2D::OverlapCircleAll({3, 0}, 0.6f);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NE(std::find(all.begin(), all.end(), near_), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), mid_), all.end());
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.6f, Physics2D::LayerBit(1)), mid_);
  EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 0.6f, Physics2D::LayerBit(7)).size(), 0u);
  EXPECT_EQ(Physics2D::OverlapCircleAll({5, 0}, 3.2f).size(), 4u);
  EXPECT_EQ(Physics2D::OverlapBox({7, 0}, {0.2f, 0.2f}, 0), nullptr);
  auto boxHits = Physics2D::OverlapBoxAll({7, 0}, {1.4f, 0.2f}, 0);
  ASSERT_EQ(boxHits.size(), 2u);  // far box and ball

  auto touching = Physics2D::OverlapCollider(far_);
  EXPECT_TRUE(touching.empty());
  far_->transform().SetPosition(Vec2{7.2f, 0});  // now overlapping the ball (scenery follows its transform)
  RunSteps(1);
  touching = Physics2D::OverlapCollider(far_);
  ASSERT_EQ(touching.size(), 1u);
  EXPECT_EQ(touching[0], ball_);
  EXPECT_EQ(Physics2D::OverlapCollider(far_, Physics2D::LayerBit(0)).size(), 0u);
}

TEST_F(PhysicsQueriesTest, ClosestPointAndBounds) {
  // A box rotated by 45 degrees, two units wide.
  auto* g = Object("diamond", {0, 5}, 45);
  auto* box = g->AddComponent<BoxCollider2D>();
  box->SetSize({2, 2});
  const float d = std::sqrt(2.0f);
  Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 0, 1e-4f);
  EXPECT_NEAR(b.center.y, 5, 1e-4f);
  EXPECT_NEAR(b.extents.x, d, 0.03f);  // the polygon skin adds a hair
  Vec2 p = box->ClosestPoint({0, 10});
  EXPECT_NEAR(p.x, 0, 1e-3f);
  EXPECT_NEAR(p.y, 5 + d, 0.03f);
  EXPECT_EQ(box->ClosestPoint({0.1f, 5.2f}), Vec2(0.1f, 5.2f));  // inside: the point itself
  Vec2 q = ball_->ClosestPoint({8, 3});
  EXPECT_NEAR(q.y, 0.5f, 1e-3f);

  // Scale applies to sizes; a circle takes the larger axis.
  g->transform().SetLocalScale({2, 1, 1});
  RunSteps(1);
  EXPECT_NEAR(box->bounds().extents.x, 3 / d, 0.03f);
  ball_->transform().SetLocalScale({1, 3, 1});
  RunSteps(1);
  EXPECT_NEAR(ball_->bounds().extents.y, 1.5f, 0.01f);
}

}  // namespace
}  // namespace wftest
