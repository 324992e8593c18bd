// Rigid bodies: kinematic motion, body-type switches, transform sync both ways, the numeric guard.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

using namespace engine;

namespace wftest {
namespace {

class PhysicsBodiesTest : public PhysicsTest {};

TEST_F(PhysicsBodiesTest, KinematicMovePositionCarriesARestingBox) {
  Rigidbody2D* platform = Box("platform", {0, 0}, {6, 0.5f}, RigidbodyType2D::Kinematic);
  Rigidbody2D* box = Box("box", {0, 0.75f});
  RunSeconds(0.5);  // settle
  const float startX = box->position().x;
  auto* mover = platform->gameObject()->AddComponent<FixedStep>();
  mover->fn = [&] { platform->MovePosition(platform->position() + Vec2{1.5f * Time::fixedDeltaTime(), 0}); };
  RunSeconds(1);
  const float offset = box->position().x - platform->position().x;
  RunSeconds(1);
  EXPECT_NEAR(platform->position().x, 3, 0.05f);
  EXPECT_NEAR(platform->transform().position().x, platform->position().x, 1e-5f);
  // Friction got the box going; now it rides without slipping.
  EXPECT_GT(box->position().x - startX, 2.5f);
  EXPECT_NEAR(box->position().x - platform->position().x, offset, 0.01f);
  EXPECT_NEAR(box->velocity().x, 1.5f, 0.02f);
  EXPECT_NEAR(box->position().y, 0.75f, 0.02f);
  // Between moves the platform has no velocity of its own.
  EXPECT_EQ(platform->velocity(), Vec2(0, 0));
}

TEST_F(PhysicsBodiesTest, VelocitySurvivesKinematicToDynamic) {
  Physics2D::SetGravity({0, 0});
  for (int stepsAsKinematic : {0, 5}) {
    SCOPED_TRACE(stepsAsKinematic);
    Rigidbody2D* rb = Box("frozen", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    rb->SetVelocity({3, -1});
    rb->SetAngularVelocity(90);
    RunSteps(stepsAsKinematic);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    RunSteps(1);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, -1, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity(), 90, 0.5f);  // less the default angular drag
    EXPECT_GT(rb->transform().position().x, 0);
    DestroyImmediate(rb->gameObject());
  }
}

TEST_F(PhysicsBodiesTest, TransformsAndBodiesFollowEachOther) {
  Ground();
  Rigidbody2D* box = Box("box", {0, 0.5f});
  RunSeconds(0.3);
  // Teleport by transform.
  box->transform().SetPosition(Vec2{5, 4});
  box->transform().SetRotation(30);
  RunSteps(1);
  EXPECT_NEAR(box->position().x, 5, 1e-4f);
  EXPECT_NEAR(box->rotation(), 30, 0.01f);
  // And physics moves the transform: it falls back to the ground.
  RunSeconds(2);
  EXPECT_LT(box->transform().position().y, 1);

  // A kinematic body put under a moving body rides along with it (a stuck arrow in a limb).
  Rigidbody2D* carrier = Box("carrier", {-5, 6});
  Rigidbody2D* arrow = Box("arrow", {-5, 7}, {0.1f, 0.5f}, RigidbodyType2D::Kinematic);
  arrow->gameObject()->GetComponent<Collider2D>()->SetEnabled(false);
  arrow->transform().SetParent(&carrier->transform());
  RunSeconds(0.5);
  EXPECT_LT(carrier->position().y, 5);
  Vec3 offset = arrow->transform().position() - carrier->transform().position();
  EXPECT_NEAR(offset.x, 0, 1e-4f);
  EXPECT_NEAR(offset.y, 1, 1e-4f);
  // Its body is placed where the transform is before every step, so it trails by at most one step.
  EXPECT_NEAR(arrow->position().y, arrow->transform().position().y, 0.15f);

  // Static scenery follows its transform too.
  BoxCollider2D* shelf = Ground({20, 0}, {2, 0.2f});
  shelf->transform().SetPosition(Vec2{20, 3});
  RunSteps(1);
  EXPECT_EQ(Physics2D::Raycast({20, 10}, {0, -1}).collider, shelf);
  EXPECT_NEAR(Physics2D::Raycast({20, 10}, {0, -1}).point.y, 3.1f, 0.02f);
}

TEST_F(PhysicsBodiesTest, MassForcesAndUnits) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D* rb = Box("box", {0, 0}, {2, 1});
  rb->SetMass(2);
  rb->SetAngularDrag(0);
  rb->AddForce({4, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
  // Inertia of a 2 × 1 box of mass 2 is m(w² + h²)/12; an angular impulse of I·π/2 turns it at 90°/s.
  const float inertia = 2 * (4 + 1) / 12.0f;
  EXPECT_NEAR(rb->inertia(), inertia, 1e-4f);
  rb->AddTorque(inertia * kPi / 2, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);
  RunSeconds(1);
  EXPECT_NEAR(rb->rotation(), 90, 2);
  rb->SetFreezeRotation(true);
  EXPECT_EQ(rb->mass(), 2);
  rb->SetGravityScale(0);
  Physics2D::SetGravity({0, -10});
  float y = rb->position().y;
  RunSeconds(0.5);
  EXPECT_NEAR(rb->position().y, y, 1e-4f);
}

TEST_F(PhysicsBodiesTest, BlownUpBodyIsFrozenAndReportedOnce) {
  Ground();
  Rigidbody2D* sane = Box("sane", {0, 0.5f});
  Rigidbody2D* wild = Box("wild", {3, 0.5f});
  RunSeconds(0.2);
  wild->transform().SetPosition(Vec2{2e5f, 0});
  RunSeconds(0.5);
  EXPECT_TRUE(wild->frozenByGuard());
  EXPECT_FALSE(wild->simulated());
  EXPECT_EQ(wild->velocity(), Vec2(0, 0));
  int reports = 0;
  for (auto& w : warnings) reports += w.find("'wild'") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(sane->frozenByGuard());
  EXPECT_NEAR(sane->position().y, 0.5f, 0.02f);
  // Non-finite input is refused outright.
  sane->SetVelocity({NAN, 0});
  RunSteps(1);
  EXPECT_TRUE(std::isfinite(sane->position().x));
  EXPECT_FALSE(sane->frozenByGuard());
}

TEST_F(PhysicsBodiesTest, SharedMaterialSwapChangesFriction) {
  auto ice = PhysicsMaterial2D::Create(0, 0);
  BoxCollider2D* ground = Ground();
  ground->SetSharedMaterial(ice);
  Rigidbody2D* box = Box("slider", {-15, 0.5f});
  box->SetSharedMaterial(ice);  // its collider has none of its own: the body's is used
  RunSeconds(0.2);
  box->SetVelocity({5, 0});
  RunSeconds(0.5);
  EXPECT_NEAR(box->velocity().x, 5, 0.05f);
  EXPECT_EQ(box->gameObject()->GetComponent<Collider2D>()->friction(), 0);
  ice->SetFriction(1);  // every user of the material changes
  RunSeconds(1);
  EXPECT_NEAR(box->velocity().x, 0, 0.01f);
  EXPECT_EQ(PhysicsMaterial2D::Shared(0.2f, 0.2f), PhysicsMaterial2D::Shared(0.2f, 0.2f));
  EXPECT_NE(PhysicsMaterial2D::Shared(0.2f, 0.2f), PhysicsMaterial2D::Shared(0.2f, 0.5f));
}

TEST_F(PhysicsBodiesTest, DisabledOrInactiveBodiesLeaveTheWorld) {
  Ground();
  Rigidbody2D* box = Box("box", {0, 3});
  box->gameObject()->SetActive(false);
  RunSeconds(1);
  EXPECT_NEAR(box->position().y, 3, 1e-5f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), nullptr);
  box->gameObject()->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), box->gameObject()->GetComponent<Collider2D>());
  RunSeconds(1.5);
  EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
  box->SetSimulated(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), nullptr);
}

TEST_F(PhysicsBodiesTest, SceneChangeDropsItsWorldAndSurvivorsMoveOn) {
  Ground();
  Box("local", {0, 3});
  Rigidbody2D* keeper = Box("keeper", {10, 20});
  keeper->SetVelocity({1, 0});
  keeper->SetAngularDrag(0);
  SceneManager::DontDestroyOnLoad(keeper->gameObject());
  RunSteps(5);
  ASSERT_TRUE(SceneManager::LoadScene("Tests/CoreScene"));
  RunFrames(2);
  ASSERT_EQ(SceneManager::activeSceneName(), "Tests/CoreScene");
  EXPECT_FALSE(Physics2D::Raycast({0, 10}, {0, -1}));  // the old scenery went with its world
  const float y = keeper->position().y;
  RunSeconds(0.5);
  EXPECT_LT(keeper->position().y, y - 0.5f);  // still falling, in the surviving scene's world
  EXPECT_NEAR(keeper->velocity().x, 1, 1e-4f);
  EXPECT_EQ(Physics2D::Raycast({keeper->position().x, 30}, {0, -1}).collider,
            keeper->gameObject()->GetComponent<Collider2D>());
}

}  // namespace
}  // namespace wftest
