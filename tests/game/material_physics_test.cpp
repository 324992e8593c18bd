// Shared physics materials, the delayed material setter and the speed cap.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "environment/materials/physics_mat2d_generator.h"
#include "environment/materials/physics_mat2d_setter.h"
#include "environment/materials/velocity_limiter.h"
#include "map_fixture.h"

using Wreckfall::Environment::PhysicsMat2DGenerator;
using Wreckfall::Environment::PhysicsMat2DSetter;
using Wreckfall::Environment::VelocityLimiter;

namespace {

// Covers the shared physics materials and two components that act on bodies. The generator is
// expected to return the same object for the same friction and bounciness, so tests compare
// materials by pointer, and also use it to look up the material a setter should have applied. The
// setter and limiter tests build a bare object, set its fields, then run a few frames for the
// component to act.
class MaterialTest : public wftest::MapTest {};

TEST_F(MaterialTest, OneSharedMaterialPerExactPair) {
  auto a = PhysicsMat2DGenerator::GetPhysicsMaterial2D(0.2f, 0.2f);
  EXPECT_EQ(a, PhysicsMat2DGenerator::GetPhysicsMaterial2D(0.2f, 0.2f));
  EXPECT_FLOAT_EQ(a->friction(), 0.2f);
  EXPECT_FLOAT_EQ(a->bounciness(), 0.2f);
  EXPECT_NE(a, PhysicsMat2DGenerator::GetPhysicsMaterial2D(0.2f, 0.5f));
  // nextafter gives the very next float above 0.2, so even the smallest possible difference has to
  // yield another material.
  EXPECT_NE(a, PhysicsMat2DGenerator::GetPhysicsMaterial2D(0.2f, std::nextafter(0.2f, 1.0f)))
      << "pairs compare exactly";
  // Six requests but three distinct pairs: (0.2, 0.2), (0.2, 0.5) and the one just above 0.2. The
  // exact count relies on no other material having been made before this test.
  EXPECT_EQ(PhysicsMat2DGenerator::materialCount(), 3);
}

TEST_F(MaterialTest, TerrainPolygonsShareTheirRootsMaterial) {
  auto* soft = Spawn(TerrainJson({PolygonJson("A", {2, 0}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}),
                                  PolygonJson("B", {5, 0}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}})}));
  auto* bouncy = Spawn(TerrainJson({PolygonJson("C", {9, 0}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}})}, 0.2f, 0.5f));
  ASSERT_TRUE(soft && bouncy);
  auto mat = [](engine::GameObject* root, const char* name) {
    return root->FindChild(name)->GetComponent<engine::PolygonCollider2D>()->sharedMaterial();
  };
  EXPECT_EQ(mat(soft, "A"), mat(soft, "B"));
  EXPECT_NE(mat(soft, "A"), mat(bouncy, "C"));
  EXPECT_FLOAT_EQ(mat(bouncy, "C")->bounciness(), 0.5f);
}

TEST_F(MaterialTest, SetterChangesOnlyTheChosenKindsAfterThreeFramesThenLeaves) {
  auto* g = engine::GameObject::Create("Crate");
  auto* box = g->AddComponent<engine::BoxCollider2D>();
  auto* circle = g->AddComponent<engine::CircleCollider2D>();
  auto* setter = g->AddComponent<PhysicsMat2DSetter>();
  // Only the circle flag is raised; the box is there to show that a kind left unflagged keeps its
  // material.
  setter->circleCollider2D = true;
  setter->friction = 0.9f;
  setter->bounciness = 0.7f;
  auto before = box->sharedMaterial();

  // The two waits bracket the delay: nothing may have changed after three frames, and everything
  // must be done after five.
  RunFrames(3);
  EXPECT_NE(circle->sharedMaterial(), PhysicsMat2DGenerator::GetPhysicsMaterial2D(0.9f, 0.7f)) << "not yet";
  RunFrames(2);
  EXPECT_EQ(circle->sharedMaterial(), PhysicsMat2DGenerator::GetPhysicsMaterial2D(0.9f, 0.7f));
  EXPECT_EQ(box->sharedMaterial(), before) << "the box was not chosen";
  EXPECT_FALSE(g->GetComponent<PhysicsMat2DSetter>()) << "the setter removes itself";
}

TEST_F(MaterialTest, SetterForAllOnABareObjectChangesNothingAndStillLeaves) {
  auto* g = engine::GameObject::Create("Bare");
  g->AddComponent<PhysicsMat2DSetter>()->all = true;
  RunFrames(5);
  EXPECT_FALSE(g->GetComponent<PhysicsMat2DSetter>());
}

TEST_F(MaterialTest, SetterForAllReachesTheBodyAndEveryColliderKind) {
  auto* g = engine::GameObject::Create("Cart");
  auto* rb = g->AddComponent<engine::Rigidbody2D>();
  rb->SetGravityScale(0);
  auto* poly = g->AddComponent<engine::PolygonCollider2D>();
  auto* capsule = g->AddComponent<engine::CapsuleCollider2D>();
  auto* setter = g->AddComponent<PhysicsMat2DSetter>();
  setter->all = true;
  setter->friction = 0.1f;
  RunFrames(5);
  // Bounciness was never set on the setter, so its default of 0 is part of the expected pair.
  auto m = PhysicsMat2DGenerator::GetPhysicsMaterial2D(0.1f, 0);
  EXPECT_EQ(rb->sharedMaterial(), m);
  EXPECT_EQ(poly->sharedMaterial(), m);
  EXPECT_EQ(capsule->sharedMaterial(), m);
}

TEST_F(MaterialTest, LimiterScalesAFastBodyDownKeepingItsDirection) {
  struct Case {
    engine::Vec2 velocity, expected;
  };
  // The first velocity has speed 50 against a cap of 10, so both components shrink by 10 / 50:
  // (30, 40) becomes (6, 8). The second has speed 5, under the cap, and must come through
  // unchanged.
  for (const Case& c : {Case{{30, 40}, {6, 8}}, Case{{3, 4}, {3, 4}}}) {
    auto* g = engine::GameObject::Create("Shot");
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    // Without this, gravity would alter the velocity during the frames and blur the comparison.
    rb->SetGravityScale(0);
    g->AddComponent<engine::CircleCollider2D>();
    g->AddComponent<VelocityLimiter>()->maxVelocity = 10;
    rb->SetVelocity(c.velocity);
    RunFrames(2);
    EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, c.expected.y, 1e-3f);
    // Both shots are created at the same place, so the first must be gone at once or its circle
    // would collide with the second.
    engine::DestroyImmediate(g);
  }
}

TEST_F(MaterialTest, LimiterOfZeroLeavesTheBodyAlone) {
  auto* g = engine::GameObject::Create("Shot");
  auto* rb = g->AddComponent<engine::Rigidbody2D>();
  rb->SetGravityScale(0);
  // Zero means no limit rather than a standstill: the speed stays at 50, the length of (30, 40).
  g->AddComponent<VelocityLimiter>()->maxVelocity = 0;
  rb->SetVelocity({30, 40});
  RunFrames(2);
  EXPECT_NEAR(rb->velocity().Length(), 50, 1e-3f);
}

}  // namespace
