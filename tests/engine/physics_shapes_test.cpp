// Collider shapes (polygons of any winding, capsules, compound and scaled bodies), the layer matrix,
// and colliders built from templates.
#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

using namespace engine;

namespace wftest {
namespace {

class PhysicsShapesTest : public PhysicsTest {};

// An L: a 4 × 1 foot along the bottom and a 1 × 4 post on the left; the notch above the foot is empty.
TEST_F(PhysicsShapesTest, ConcavePolygonKeepsItsNotchInEitherWinding) {
  std::vector<Vec2> ccw = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
  std::vector<Vec2> cw(ccw.rbegin(), ccw.rend());
  // With collinear and repeated points too.
  std::vector<Vec2> messy = {{0, 0}, {2, 0}, {4, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 2.5f}, {1, 4}, {0, 4}};
  for (const auto* pts : {&ccw, &cw, &messy}) {
    auto* g = Object("L", {0, 0});
    auto* poly = g->AddComponent<PolygonCollider2D>();
    poly->SetPoints(*pts);
    ASSERT_TRUE(poly->inWorld());
    // Down into the notch: the ray passes the post's side and stops on the foot's top.
    RaycastHit2D down = Physics2D::Raycast({2.5f, 10}, {0, -1});
    EXPECT_EQ(down.collider, poly);
    EXPECT_NEAR(down.point.y, 1, 0.02f);
    // Across the notch: it stops at the post's inner face.
    RaycastHit2D left = Physics2D::Raycast({10, 3}, {-1, 0});
    EXPECT_NEAR(left.point.x, 1, 0.02f);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 2.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 3.5f}), poly);
    DestroyImmediate(g);
  }
  // A polygon with no area builds nothing and says so.
  auto* flat = Object("flat", {0, 0})->AddComponent<PolygonCollider2D>();
  flat->SetPoints({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_FALSE(flat->inWorld());
  EXPECT_TRUE(Logged("no usable shape"));
}

// Content polygons may be crossed, repeated, needle-thin or tiny; none may trip the physics library's checks.
TEST_F(PhysicsShapesTest, ArbitraryPointListsNeverUpsetTheWorld) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-5, 5);
  auto* g = Object("blob", {0, 0});
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetUseAutoMass(true);
  auto* poly = g->AddComponent<PolygonCollider2D>();
  int built = 0;
  for (int iter = 0; iter < 1500; ++iter) {
    const int n = 3 + static_cast<int>(rng() % 30), mode = iter % 4;
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
      if (mode == 0) {
        pts.push_back({u(rng), u(rng)});  // crossing edges
      } else {
        float a = 2 * kPi * i / n + (mode == 2 ? 0 : 0.01f * u(rng));
        float r = mode == 3 ? (i % 2 ? 1e-3f : 2.0f) : 1 + std::fabs(u(rng)) * (iter % 7 ? 1 : 1e-3f);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
        if (mode == 2 && i % 3 == 0) pts.push_back(pts.back());  // repeated points
      }
    }
    if (iter % 2) std::reverse(pts.begin(), pts.end());
    poly->SetPoints(pts);
    built += poly->inWorld();
    ASSERT_TRUE(std::isfinite(rb->mass()) && std::isfinite(rb->inertia()));
  }
  EXPECT_GT(built, 1200);
  RunSteps(2);
}

TEST_F(PhysicsShapesTest, ManySidedPolygonIsSplitIntoPiecesTheWorldAccepts) {
  std::vector<Vec2> star;
  for (int i = 0; i < 24; ++i) {
    float a = i * kPi / 12, r = i % 2 ? 1.0f : 2.0f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  Ground();
  auto* g = Object("star", {0, 5});
  g->AddComponent<Rigidbody2D>();
  auto* poly = g->AddComponent<PolygonCollider2D>();
  poly->SetPoints(star);
  ASSERT_TRUE(poly->inWorld());
  EXPECT_GT(poly->fixtures().size(), 1u);
  RunSeconds(3);
  // It landed on a tip or between two: its lowest point rests on the ground.
  EXPECT_NEAR(poly->bounds().min().y, 0, 0.05f);
}

TEST_F(PhysicsShapesTest, CapsuleCircleAndScaledBoxRestAtTheirSize) {
  Ground();
  auto* capsuleObj = Object("capsule", {-4, 3});
  capsuleObj->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
  auto* capsule = capsuleObj->AddComponent<CapsuleCollider2D>();
  capsule->SetSize({0.5f, 2});
  auto* lying = Object("lying", {0, 3});
  lying->AddComponent<Rigidbody2D>();
  auto* lyingCap = lying->AddComponent<CapsuleCollider2D>();
  lyingCap->SetSize({2, 0.5f});
  lyingCap->SetDirection(CapsuleDirection2D::Horizontal);
  auto* scaled = Object("scaled", {4, 3});
  scaled->transform().SetLocalScale({2, 3, 1});
  scaled->AddComponent<Rigidbody2D>();
  scaled->AddComponent<BoxCollider2D>();
  RunSeconds(2.5);
  EXPECT_NEAR(capsuleObj->transform().position().y, 1, 0.03f);
  EXPECT_NEAR(lying->transform().position().y, 0.25f, 0.03f);
  EXPECT_NEAR(scaled->transform().position().y, 1.5f, 0.03f);
  // The capsule's ends are round: a ray that would clip the corner of a box of its size misses.
  EXPECT_FALSE(Physics2D::Raycast({-4.24f, 10}, {0, -1}, 8.1f));
  EXPECT_TRUE(Physics2D::Raycast({-4.0f, 10}, {0, -1}, 8.1f));
}

TEST_F(PhysicsShapesTest, CompoundPartsFollowTheirTransforms) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D* rb = Box("hull", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  GameObject* fin = Object("fin", {2, 0}, 0, &rb->transform());
  auto* finCol = fin->AddComponent<BoxCollider2D>();
  EXPECT_EQ(finCol->attachedRigidbody(), rb);
  EXPECT_EQ(Physics2D::Raycast({2, 5}, {0, -1}).collider, finCol);

  // Moved on the body by code: the shape moves with it.
  fin->transform().SetLocalPosition({4, 0, 0});
  RunSteps(1);
  EXPECT_FALSE(Physics2D::Raycast({2, 5}, {0, -1}));
  EXPECT_EQ(Physics2D::Raycast({4, 5}, {0, -1}).collider, finCol);

  // Scenery put under the body joins it and rides along.
  BoxCollider2D* loose = Ground({-3, 0}, {1, 1});
  EXPECT_EQ(loose->attachedRigidbody(), nullptr);
  loose->transform().SetParent(&rb->transform());
  rb->SetVelocity({0, 2});
  RunSeconds(1);
  EXPECT_EQ(loose->attachedRigidbody(), rb);
  EXPECT_NEAR(loose->bounds().center.y, rb->position().y, 1e-4f);
  EXPECT_GT(rb->position().y, 1.9f);
  EXPECT_EQ(Physics2D::Raycast({-3, 10}, {0, -1}).collider, loose);
  EXPECT_NEAR(Physics2D::Raycast({-3, 10}, {0, -1}).point.y, rb->position().y + 0.5f, 0.02f);

  // Taken off again, it stays where it was as scenery.
  loose->transform().SetParent(nullptr);
  RunSteps(1);
  EXPECT_EQ(loose->attachedRigidbody(), nullptr);
  float y = loose->bounds().center.y;
  RunSeconds(0.5);
  EXPECT_NEAR(loose->bounds().center.y, y, 1e-5f);
}

TEST_F(PhysicsShapesTest, CollisionMatrixKeepsLayersApart) {
  const int kGround = 8, kGhost = 9;
  BoxCollider2D* ground = Ground();
  ground->gameObject()->SetLayer(kGround);
  Physics2D::IgnoreLayerCollision(kGround, kGhost);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kGhost, kGround));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kGround, 0));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(kGround) & Physics2D::LayerBit(kGhost), 0);
  Rigidbody2D* ghost = Box("ghost", {-2, 2});
  ghost->gameObject()->SetLayer(kGhost);
  auto* ghostRec = ghost->gameObject()->AddComponent<PhysicsRecorder>();
  Rigidbody2D* solid = Box("solid", {2, 2});
  RunSeconds(1.5);
  EXPECT_LT(ghost->position().y, -2);
  EXPECT_EQ(ghostRec->Count("collision"), 0);
  EXPECT_NEAR(solid->position().y, 0.5f, 0.02f);

  // Moving a resting body to the ignored layer drops it; allowing the pair again lets the next one rest.
  solid->gameObject()->SetLayer(kGhost);
  RunSeconds(1);
  EXPECT_LT(solid->position().y, -1);
  Physics2D::IgnoreLayerCollision(kGround, kGhost, false);
  Rigidbody2D* third = Box("third", {0, 2});
  third->gameObject()->SetLayer(kGhost);
  RunSeconds(1.5);
  EXPECT_NEAR(third->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsShapesTest, TemplateBuildsBodiesCollidersAndJoints) {
  auto t = Templates::Parse(R"({
    "name": "Pendulum", "position": [0, 5, 0],
    "children": [
      {"name": "bob", "position": [2, 0, 0],
       "components": [
         {"type": "RigidBody2D", "mass": 3, "angularDrag": 0},
         {"type": "CircleCollider2D", "radius": 0.25, "friction": 0.2, "bounciness": 0.5},
         {"type": "HingeJoint2D", "connectedBody": "anchor", "anchor": [-2, 0],
          "autoConfigureConnectedAnchor": false, "connectedAnchor": [0, 0], "breakForce": -1}]},
      {"name": "anchor",
       "components": [{"type": "Rigidbody2D", "bodyType": 2}, {"type": "BoxCollider2D", "size": [0.2, 0.2]}]}
    ]})");
  ASSERT_NE(t, nullptr);
  GameObject* root = Instantiate(*t);
  GameObject* bob = root->FindChild("bob");
  auto* rb = bob->GetComponent<Rigidbody2D>();
  auto* hinge = bob->GetComponent<HingeJoint2D>();
  auto* circle = bob->GetComponent<CircleCollider2D>();
  ASSERT_NE(rb, nullptr);
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(rb->mass(), 3);
  EXPECT_EQ(circle->sharedMaterial(), PhysicsMaterial2D::Shared(0.2f, 0.5f));
  EXPECT_EQ(hinge->connectedBody(), root->FindChild("anchor")->GetComponent<Rigidbody2D>());
  EXPECT_EQ(hinge->breakForce(), Joint2D::kUnbreakable);
  EXPECT_TRUE(hinge->inWorld());
  RunSeconds(2);
  // It swings on a two-unit string about the anchor.
  EXPECT_NEAR((rb->position() - Vec2(0, 5)).Length(), 2, 0.02f);
  EXPECT_LT(rb->position().y, 4.9f);
  // A live clone is a second, independent pendulum.
  GameObject* copy = Instantiate(*root);
  EXPECT_TRUE(copy->FindChild("bob")->GetComponent<HingeJoint2D>()->inWorld());
  EXPECT_NE(copy->FindChild("bob")->GetComponent<HingeJoint2D>()->connectedBody(), hinge->connectedBody());
}

}  // namespace
}  // namespace wftest
