// A rebuilt world: the same content steps the same whatever the world went through before, and a rebuild
// keeps every body's state and raises no contact events of its own.
#include <cstring>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "physics_fixture.h"

using namespace engine;

namespace wftest {
namespace {

class PhysicsRebuildTest : public PhysicsTest {
 protected:
  // Three leaning columns of boxes, a ball rolling into them and a pendulum swinging through them.
  std::vector<Rigidbody2D*> Stack() {
    std::vector<Rigidbody2D*> bodies;
    made.push_back(Ground()->gameObject());
    for (int col = 0; col < 3; ++col)
      for (int row = 0; row < 5; ++row)
        bodies.push_back(Box("box", {col * 1.05f + row * 0.08f, 0.5f + row * 1.001f}));
    Rigidbody2D* ball = Ball("ball", {-4, 0.5f});
    ball->SetVelocity({6, 0});
    bodies.push_back(ball);
    Rigidbody2D* bob = Box("bob", {6, 4}, {0.6f, 0.6f});
    auto* hinge = bob->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-3, 0});
    bodies.push_back(bob);
    for (Rigidbody2D* rb : bodies) made.push_back(rb->gameObject());
    return bodies;
  }
  void DestroyAll() {
    for (GameObject* g : made) Destroy(g);
    made.clear();
    RunFrames(1);
  }
  static std::vector<float> Poses(const std::vector<Rigidbody2D*>& bodies) {
    std::vector<float> out;
    for (Rigidbody2D* rb : bodies) {
      out.push_back(rb->position().x);
      out.push_back(rb->position().y);
      out.push_back(rb->rotation());
    }
    return out;
  }
  static bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
  }
  std::vector<GameObject*> made;
};

TEST_F(PhysicsRebuildTest, TheSameContentStepsTheSameWhateverTheWorldWentThroughBefore) {
  // Stepped straight, so both stacks get the same number of steps whatever the frames before them left.
  auto simulate = [] { for (int i = 0; i < 150; ++i) Physics2D::Simulate(0.02f); };
  std::vector<Rigidbody2D*> first = Stack();
  Physics2D::RebuildWorldsAtNextStep();
  simulate();
  const std::vector<float> fresh = Poses(first);
  DestroyAll();

  // History: bodies and fixtures made, stepped, switched off and destroyed in a jumbled order.
  std::vector<GameObject*> junk;
  for (int i = 0; i < 30; ++i) junk.push_back(Ball("junk", {i * 0.7f - 10, 3 + (i % 4) * 1.1f}, 0.3f)->gameObject());
  RunSteps(20);
  for (int i = 0; i < 30; i += 3) Destroy(junk[static_cast<size_t>(i)]);
  for (int i = 1; i < 30; i += 3) junk[static_cast<size_t>(i)]->SetActive(false);
  RunFrames(1);
  for (int i = 1; i < 30; i += 3) junk[static_cast<size_t>(i)]->SetActive(true);
  RunSteps(5);
  for (int i = 0; i < 30; ++i)
    if (i % 3) Destroy(junk[static_cast<size_t>(i)]);
  RunFrames(1);

  std::vector<Rigidbody2D*> second = Stack();
  Physics2D::RebuildWorldsAtNextStep();
  simulate();
  EXPECT_TRUE(SameBits(Poses(second), fresh)) << "the stack fell another way after the world's history";
}

TEST_F(PhysicsRebuildTest, KeepsEveryBodysStateAndRaisesNoContactEventsOfItsOwn) {
  Ground();
  Rigidbody2D* resting = Box("resting", {0, 0.5f});
  auto* restingEvents = resting->gameObject()->AddComponent<PhysicsRecorder>();
  Rigidbody2D* flying = Ball("flying", {8, 5});
  auto* zone = Object("zone", {-6, 1})->AddComponent<BoxCollider2D>();
  zone->SetSize({3, 3});
  zone->SetIsTrigger(true);
  auto* zoneEvents = zone->gameObject()->AddComponent<PhysicsRecorder>();
  Rigidbody2D* visitor = Box("visitor", {-6, 0.5f}, {0.5f, 0.5f});
  Rigidbody2D* leaver = Box("leaver", {-6.5f, 0.5f}, {0.5f, 0.5f});
  Rigidbody2D* bob = Box("bob", {4, 3});
  auto* hinge = bob->gameObject()->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({0, 1.5f});
  bob->SetVelocity({3, 0});
  RunSeconds(1.5);
  flying->SetVelocity({-1.5f, 2.25f});
  flying->SetAngularVelocity(123.4f);
  ASSERT_EQ(restingEvents->Count("collision"), 1);
  ASSERT_EQ(zoneEvents->Count("enter"), 2);

  struct State { Vec2 p; float r; Vec2 v; float w; bool awake; float hingeAngle; };
  auto state = [&](Rigidbody2D* rb) { return State{rb->position(), rb->rotation(), rb->velocity(), rb->angularVelocity(), rb->IsAwake(), hinge->jointAngle()}; };
  std::vector<Rigidbody2D*> bodies = {resting, flying, visitor, leaver, bob};
  std::vector<State> before;
  for (Rigidbody2D* rb : bodies) before.push_back(state(rb));

  PhysicsWorld* world = PhysicsWorld::Find(SceneManager::activeScene());
  ASSERT_TRUE(world && world->Rebuild());
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(bodies[i]->gameObject()->name());
    State now = state(bodies[i]);
    EXPECT_EQ(now.p, before[i].p);
    EXPECT_EQ(now.r, before[i].r);
    EXPECT_EQ(now.v, before[i].v);
    EXPECT_EQ(now.w, before[i].w);
    EXPECT_EQ(now.awake, before[i].awake);
    EXPECT_EQ(now.hingeAngle, before[i].hingeAngle);
  }
  EXPECT_TRUE(hinge->inWorld());

  leaver->SetPosition({-12, 0.5f});  // out of the zone before the first step in the new world
  RunSteps(3);
  EXPECT_EQ(restingEvents->Count("collision"), 1) << "the box has rested on the ground all along";
  EXPECT_EQ(zoneEvents->Count("enter"), 2) << "the visitor never left";
  EXPECT_EQ(zoneEvents->Count("exit"), 1) << "the leaver left";
  EXPECT_NEAR(resting->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(Vec2::Distance(bob->position(), {4, 4.5f}), 1.5f, 0.02f) << "the hinge still holds the bob";
}

// A run's reset makes its objects and then moves them into place (the vehicle to the map's start) before
// the step that rebuilds the world: the bodies of the new world stand where their objects were moved.
TEST_F(PhysicsRebuildTest, ObjectsMovedBeforeTheRebuildingStepStandWhereTheyWereMoved) {
  Ground();
  for (RigidbodyType2D type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}) {
    SCOPED_TRACE(type == RigidbodyType2D::Dynamic ? "dynamic" : "kinematic");
    Rigidbody2D* rb = Box("moved", {0, 0.5f});
    rb->SetBodyType(type);
    Physics2D::RebuildWorldsAtNextStep();
    rb->gameObject()->transform().SetPosition(Vec3(7, 3.5f, 0));
    RunSteps(1);
    EXPECT_NEAR(rb->position().x, 7, 1e-4f);
    EXPECT_NEAR(rb->position().y, 3.5f, 0.01f) << "a dynamic box falls one step at most";
    EXPECT_NEAR(rb->gameObject()->transform().position().x, 7, 1e-4f) << "the old pose is not written back";
    Destroy(rb->gameObject());
    RunFrames(1);
  }
}

}  // namespace
}  // namespace wftest
