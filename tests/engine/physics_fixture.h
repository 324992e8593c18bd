// A headless engine with physics installed, and small builders for physics scenes.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "support/engine_fixture.h"

namespace wftest {

// Records what physics tells its object.
class PhysicsRecorder : public engine::Component {
 public:
  // Only "collision" events fill `collision`; the other kinds leave it default-constructed.
  // `other` holds the collider that was met, and stays null for "break".
  struct Event {
    std::string kind;  // "collision", "enter", "exit", "break"
    engine::Collision2D collision;
    engine::Collider2D* other = nullptr;
    float time = 0;
  };
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    // The event is stored before the hook runs, so it is on record even if the hook destroys or
    // disables objects. The collider pointers are raw and do not keep their targets alive.
    events.push_back({"collision", c, c.collider, engine::Time::time()});
    if (onCollision) onCollision(c);
  }
  void OnTriggerEnter2D(engine::Collider2D* other) override {
    events.push_back({"enter", {}, other, engine::Time::time()});
    if (onTrigger) onTrigger(other);
  }
  void OnTriggerExit2D(engine::Collider2D* other) override { events.push_back({"exit", {}, other, engine::Time::time()}); }
  void OnJointBreak2D(engine::Joint2D* j) override {
    ++jointBreaks;
    // Holds just the latest broken joint, while `jointBreaks` counts them all. Use it to compare
    // identity, since the joint is removed at the end of the frame it broke in.
    brokenJoint = j;
    events.push_back({"break", {}, nullptr, engine::Time::time()});
  }
  int Count(const std::string& kind) const {
    int n = 0;
    for (auto& e : events) n += e.kind == kind;
    return n;
  }
  // Returns the earliest match, or null if there is none. The pointer goes into `events`, so
  // recording another event may invalidate it.
  const Event* First(const std::string& kind) const {
    for (auto& e : events) if (e.kind == kind) return &e;
    return nullptr;
  }
  // Joins the kinds in order of arrival with single spaces: an enter followed by an exit gives
  // "enter exit", and no events give an empty string.
  std::string Kinds() const {
    std::string s;
    for (auto& e : events) s += (s.empty() ? "" : " ") + e.kind;
    return s;
  }
  std::vector<Event> events;
  int jointBreaks = 0;
  engine::Joint2D* brokenJoint = nullptr;
  std::function<void(const engine::Collision2D&)> onCollision;
  std::function<void(engine::Collider2D*)> onTrigger;
};

// Runs a function every physics step (before the world step, like game code's fixed update).
class FixedStep : public engine::Component {
 public:
  void FixedUpdate() override { if (fn) fn(); }
  std::function<void()> fn;
};

class PhysicsTest : public EngineTest {
 protected:
  // A fixture that overrides this must call it before building any colliders or bodies, as
  // PhysicsQueriesTest does.
  void AfterInit() override { engine::InstallPhysics(); }

  static engine::GameObject* Object(const std::string& name, engine::Vec2 pos, float rotation = 0,
                                    engine::Transform* parent = nullptr) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    // Set after parenting, and in world space: a foot made at y 2 under a body at y 3 hangs one
    // unit below it.
    g->transform().SetPosition(engine::Vec3(pos));
    g->transform().SetRotation(rotation);
    return g;
  }
  // Static scenery box (no rigid body).
  static engine::BoxCollider2D* Ground(engine::Vec2 center = {0, -0.5f}, engine::Vec2 size = {40, 1}) {
    // With the default arguments the top face lies at y = -0.5 + 1/2 = 0, so a unit box rests with
    // its centre at 0.5.
    auto* g = Object("ground", center);
    auto* c = g->AddComponent<engine::BoxCollider2D>();
    c->SetSize(size);
    return c;
  }
  static engine::Rigidbody2D* Box(const std::string& name, engine::Vec2 pos, engine::Vec2 size = {1, 1},
                                  engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
    auto* g = Object(name, pos);
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(type);
    g->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return rb;
  }
  static engine::Rigidbody2D* Ball(const std::string& name, engine::Vec2 pos, float radius = 0.5f) {
    auto* g = Object(name, pos);
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    g->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
    return rb;
  }
  // Runs whole physics steps (the default frame is shorter than a step).
  void RunSteps(int steps) { RunSeconds(steps * engine::Time::fixedDeltaTime()); }
};

}  // namespace wftest
