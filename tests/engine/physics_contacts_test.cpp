// Contact and trigger callbacks: what they report, to whom, and that game code may change anything in them.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

using namespace engine;

namespace wftest {
namespace {

class PhysicsContactsTest : public PhysicsTest {};

TEST_F(PhysicsContactsTest, DropReportsImpactSpeedOfFreeFall) {
  for (float h : {2.0f, 5.0f, 12.0f}) {
    SCOPED_TRACE("height " + std::to_string(h));
    BoxCollider2D* ground = Ground();
    auto* groundRec = ground->gameObject()->AddComponent<PhysicsRecorder>();
    Rigidbody2D* box = Box("box", {0, h + 0.5f});  // bottom face h above the ground's top
    auto* rec = box->gameObject()->AddComponent<PhysicsRecorder>();
    RunSeconds(std::sqrt(2 * h / 9.81f) + 0.3);

    ASSERT_EQ(rec->Count("collision"), 1) << rec->Kinds();
    const Collision2D& c = rec->First("collision")->collision;
    const float expected = std::sqrt(2 * 9.81f * h);
    EXPECT_NEAR(c.relativeVelocity.Length(), expected, 0.02f * expected);
    EXPECT_GT(c.relativeVelocity.y, 0);  // the ground comes up at the box
    EXPECT_EQ(c.collider, ground);
    EXPECT_EQ(c.gameObject, ground->gameObject());
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, box);
    EXPECT_EQ(c.otherCollider, box->gameObject()->GetComponent<Collider2D>());
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1, 1e-4f);
    EXPECT_NEAR(c.GetContact(0).point.y, 0, 0.05f);
    EXPECT_GT(c.GetContact(0).normalImpulse, 0);
    // The scenery hears of it too, from its side.
    ASSERT_EQ(groundRec->Count("collision"), 1);
    const Collision2D& g = groundRec->First("collision")->collision;
    EXPECT_EQ(g.collider, box->gameObject()->GetComponent<Collider2D>());
    EXPECT_NEAR(g.relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(g.GetContact(0).normal.y, -1, 1e-4f);
    // Resting afterwards raises nothing new, and the two touch.
    RunSeconds(0.5);
    EXPECT_EQ(rec->Count("collision"), 1);
    EXPECT_TRUE(Physics2D::IsTouching(c.otherCollider, ground));
    EXPECT_TRUE(Physics2D::IsTouchingLayers(c.otherCollider, Physics2D::LayerBit(0)));
    EXPECT_FALSE(Physics2D::IsTouchingLayers(c.otherCollider, Physics2D::LayerBit(4)));
    DestroyImmediate(box->gameObject());
    DestroyImmediate(ground->gameObject());
  }
}

TEST_F(PhysicsContactsTest, DropThroughTriggerReportsEnterThenExitAndNoContact) {
  BoxCollider2D* zone = Ground({0, 0}, {4, 1});
  zone->SetIsTrigger(true);
  auto* zoneRec = zone->gameObject()->AddComponent<PhysicsRecorder>();
  Rigidbody2D* box = Box("box", {0, 4});
  auto* rec = box->gameObject()->AddComponent<PhysicsRecorder>();
  RunSeconds(2);

  EXPECT_EQ(rec->Kinds(), "enter exit");
  EXPECT_EQ(rec->events[0].other, zone);
  EXPECT_LT(rec->events[0].time, rec->events[1].time);
  EXPECT_EQ(zoneRec->Kinds(), "enter exit");
  EXPECT_EQ(zoneRec->events[0].other, box->gameObject()->GetComponent<Collider2D>());
  EXPECT_LT(box->position().y, -2);  // it fell through
}

TEST_F(PhysicsContactsTest, ChildColliderReportsToItsObjectAndTheBodysObject) {
  Ground();
  GameObject* body = Object("body", {0, 3});
  auto* rb = body->AddComponent<Rigidbody2D>();
  auto* bodyRec = body->AddComponent<PhysicsRecorder>();
  GameObject* foot = Object("foot", {0, 2}, 0, &body->transform());
  auto* footCol = foot->AddComponent<CircleCollider2D>();
  footCol->SetRadius(0.25f);
  auto* footRec = foot->AddComponent<PhysicsRecorder>();
  EXPECT_EQ(footCol->attachedRigidbody(), rb);
  RunSeconds(1.5);

  ASSERT_EQ(bodyRec->Count("collision"), 1);
  ASSERT_EQ(footRec->Count("collision"), 1);
  EXPECT_EQ(bodyRec->First("collision")->collision.otherCollider, footCol);
  EXPECT_EQ(bodyRec->First("collision")->collision.otherRigidbody, rb);
  // The compound body rests on its foot: the body's origin stays one unit above the contact.
  EXPECT_NEAR(body->transform().position().y, 1.25f, 0.03f);
}

// Callbacks change the world in every way while other callbacks of the same step are still queued.
TEST_F(PhysicsContactsTest, CallbacksMayDestroyRetypeDisableAndCreate) {
  Ground();
  Rigidbody2D* a = Box("a", {-3, 2});
  Rigidbody2D* b = Box("b", {0, 2});
  Rigidbody2D* c = Box("c", {3, 2});
  // b and c are also hinged together and to a hanging weight, so destruction has joints to take along.
  Rigidbody2D* weight = Ball("weight", {1.5f, 4}, 0.2f);
  auto* hinge = weight->gameObject()->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(b);
  BoxCollider2D* zone = Ground({0, 0.2f}, {10, 0.4f});
  zone->SetIsTrigger(true);
  zone->gameObject()->SetName("zone");

  auto* recA = a->gameObject()->AddComponent<PhysicsRecorder>();
  auto* recC = c->gameObject()->AddComponent<PhysicsRecorder>();
  auto* zoneRec = zone->gameObject()->AddComponent<PhysicsRecorder>();
  Rigidbody2D* spawned = nullptr;
  recA->onCollision = [&](const Collision2D&) {
    if (b) DestroyImmediate(b->gameObject());  // its queued events must not be delivered
    b = nullptr;
    a->SetBodyType(RigidbodyType2D::Static);
    if (!spawned) spawned = Ball("spawned", {-3, 6}, 0.3f);
  };
  recC->onCollision = [&](const Collision2D& col) {
    col.otherCollider->SetEnabled(false);  // c's own collider: c falls through from now on
    Destroy(weight->gameObject());
  };
  int zoneEnters = 0;
  zoneRec->onTrigger = [&](Collider2D* other) {
    ++zoneEnters;
    other->gameObject()->SetLayer(5);
    zone->transform().Translate({0, -0.05f, 0});  // moving scenery from inside a callback
  };

  RunSeconds(3);
  EXPECT_GE(recA->Count("collision"), 1);
  EXPECT_EQ(a->bodyType(), RigidbodyType2D::Static);
  EXPECT_NEAR(a->velocity().Length(), 0, 1e-6f);
  ASSERT_NE(spawned, nullptr);
  EXPECT_NEAR(spawned->position().y, 1.3f, 0.05f);  // the new ball came to rest on a
  EXPECT_LT(c->position().y, -5);                   // without a collider it fell through the ground
  EXPECT_GE(zoneEnters, 2);
  EXPECT_EQ(SceneManager::activeScene()->FindObject("weight"), nullptr);
  EXPECT_EQ(SceneManager::activeScene()->FindObject("b"), nullptr);
}

TEST_F(PhysicsContactsTest, DisablingATriggerReportsExitAfterTheNextStep) {
  BoxCollider2D* zone = Ground({0, 0}, {4, 4});
  zone->SetIsTrigger(true);
  auto* zoneRec = zone->gameObject()->AddComponent<PhysicsRecorder>();
  Rigidbody2D* box = Box("box", {0, 0});
  box->SetGravityScale(0);
  RunSteps(3);
  ASSERT_EQ(zoneRec->Kinds(), "enter");
  zone->gameObject()->SetActive(false);
  box->gameObject()->AddComponent<PhysicsRecorder>();
  RunSteps(2);
  // The zone is inactive and hears nothing; the box hears the exit.
  EXPECT_EQ(zoneRec->Kinds(), "enter");
  EXPECT_EQ(box->gameObject()->GetComponent<PhysicsRecorder>()->Kinds(), "exit");
}

}  // namespace
}  // namespace wftest
