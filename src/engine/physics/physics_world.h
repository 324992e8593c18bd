// Internal to the physics module: one Box2D world per scene, the registries of the physics components
// living in it, and the contact events collected during a step.
#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Joint2D;
class GameObject;

inline b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 V2(const b2Vec2& v) { return {v.x, v.y}; }
inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Process-wide settings (reset between tests).
struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  uint32_t collisionMask[32];
  bool queriesHitTriggers = true;
  bool queriesStartInColliders = true;
  uint32_t matrixEpoch = 0;    // bumped when the collision matrix changes
  uint32_t materialEpoch = 0;  // bumped when any material's values change
  PhysicsSettings() { for (auto& m : collisionMask) m = 0xffffffffu; }
};
PhysicsSettings& Settings();
// Numbers the bodies, fixtures and joints of every world in the order they were made.
uint64_t NextCreationSerial();
// Back to the defaults (gravity, matrix, query options, material cache); a process-state reset.
void ResetPhysicsSettings();

struct ContactEvent {
  enum Kind : uint8_t { kCollision, kTriggerEnter, kTriggerExit };
  Kind kind = kCollision;
  uint8_t pointCount = 0;
  Weak<Collider2D> a, b;
  Vec2 velA, velB;  // each body's velocity at the first contact point
  Vec2 normal;      // from a towards b
  Vec2 points[2];
  float separations[2] = {};
  float normalImpulse[2] = {}, tangentImpulse[2] = {};
  b2Contact* contact = nullptr;  // while the step runs, to pick up the first solve's impulses
};

class PhysicsWorld final : public Scene::Extension,
                           public b2ContactListener,
                           public b2ContactFilter,
                           public b2DestructionListener {
 public:
  explicit PhysicsWorld(Scene* scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* For(Scene* scene);  // made on first use
  static PhysicsWorld* Find(Scene* scene);
  static PhysicsWorld* ForObject(const GameObject* g);

  b2World& world() { return *world_; }
  Scene* scene() const { return scene_; }
  b2Body* ground();  // a static body at the origin, for joints to the world
  float lastInvDt() const { return lastInvDt_; }
  bool stepping() const { return world_->IsLocked(); }

  void Add(Rigidbody2D* rb);
  void Remove(Rigidbody2D* rb);
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  void Add(Joint2D* j);
  void Remove(Joint2D* j);
  void MarkOrderDirty() { orderDirty_ = true; }

  // Replaces the Box2D world by a fresh one holding the same bodies, fixtures and joints, made again in
  // the order they were made first, each body keeping its pose, velocities, forces, awake and enabled
  // state. Box2D's proxy ids, tree and lists carry the world's history, and with them
  // the contact and solver order; after this they depend only on what is in the scene. Contacts start
  // empty: pairs that were touching raise no new enter events when Box2D finds them again, and trigger
  // pairs that no longer touch then get their exit. Bodies of objects waiting to be destroyed are left out.
  // False (nothing done) while the world steps.
  bool Rebuild();
  // Rebuild() at the start of the next step, once code running before it has made its objects.
  void RequestRebuild() { rebuildRequested_ = true; }

  void Step(float dt);

  // Box2D callbacks: they only record; delivery comes after the step.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

 private:
  void Deliver(ContactEvent& e);
  void CheckJointBreaks(float dt);
  void MakeWorld();
  bool WasTouching(const Collider2D* a, const Collider2D* b) const;
  void ExitLostTriggers();

  Scene* scene_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  float lastInvDt_ = 50;
  uint32_t matrixEpoch_, materialEpoch_;
  Vec2 gravity_;
  std::vector<Rigidbody2D*> bodies_;  // parents before children (depth, then creation)
  bool orderDirty_ = false;
  std::vector<Collider2D*> colliders_;
  std::vector<Joint2D*> joints_;
  std::vector<ContactEvent> pending_, delivering_;
  size_t stepEventsBegin_ = 0;
  int unresolvedImpulses_ = 0;
  std::vector<Weak<Joint2D>> breaking_;
  bool rebuildRequested_ = false;
  // Collider pairs touching when the world was rebuilt (lower address first, sorted); each kept until
  // Box2D has looked at the pair again.
  struct TouchingPair {
    const Collider2D* a;
    const Collider2D* b;
    Weak<Collider2D> ha, hb;
  };
  std::vector<TouchingPair> touchingBefore_;
  void SortBodies();
};

}  // namespace engine
