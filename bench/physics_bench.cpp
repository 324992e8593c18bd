// The reference world (a 14-part ragdoll on a cart pushed down a slope of 40 static boxes, 3000 steps of
// 0.02 s, with 0 or 50 bullets in flight) built twice: bare Box2D, and through the engine's objects and
// components stepped by the engine's physics step. Reports microseconds per step of each and the ratio.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"

using namespace engine;

namespace {

constexpr int kSteps = 3000;
constexpr float kStep = 0.02f;

b2Vec2 B2Vec(Vec2 v) { return {v.x, v.y}; }

struct RunResult {
  double seconds = 0;  // of the stepping loop
  b2Vec2 head;         // where the head ended up (the two worlds should tell the same story)
  int contacts = 0;    // contact begins the ragdoll heard (engine only)
};

// ---- bare Box2D: the reference, as written ------------------------------------------------------

b2Body* box(b2World& w, b2BodyType t, float x, float y, float hx, float hy, float a = 0) {
  b2BodyDef d; d.type = t; d.position.Set(x, y); d.angle = a; b2Body* b = w.CreateBody(&d);
  b2PolygonShape s; s.SetAsBox(hx, hy); b2FixtureDef f; f.shape = &s; f.density = 1; f.friction = 0.2f; f.restitution = 0.2f;
  b->CreateFixture(&f); return b;
}
void hinge(b2World& w, b2Body* a, b2Body* b, b2Vec2 p, float lo, float hi) {
  b2RevoluteJointDef j; j.Initialize(a, b, p); j.enableLimit = true; j.lowerAngle = lo; j.upperAngle = hi; w.CreateJoint(&j);
}

RunResult BareRun(int bullets) {
  RunResult r;
  b2World w(b2Vec2(0, -9.81f));
  for (int i = 0; i < 40; ++i) box(w, b2_staticBody, i * 4.f, -i * 1.2f, 2.2f, 0.5f, -0.3f);
  b2Body* cart = box(w, b2_dynamicBody, 0, 2, 1.5f, 0.3f);
  for (int k = -1; k <= 1; k += 2) {
    b2BodyDef d; d.type = b2_dynamicBody; d.position.Set(k * 1.1f, 1.5f); b2Body* wh = w.CreateBody(&d);
    b2CircleShape c; c.m_radius = 0.4f; wh->CreateFixture(&c, 1); b2RevoluteJointDef j; j.Initialize(cart, wh, wh->GetPosition()); w.CreateJoint(&j);
  }
  b2Body* v1 = box(w, b2_dynamicBody, 0, 3.0f, 0.15f, 0.3f); b2Body* v2 = box(w, b2_dynamicBody, 0, 3.6f, 0.15f, 0.3f);
  b2Body* v3 = box(w, b2_dynamicBody, 0, 4.2f, 0.15f, 0.3f); b2Body* head = box(w, b2_dynamicBody, 0, 4.8f, 0.25f, 0.25f);
  hinge(w, v1, v2, {0, 3.3f}, -0.5f, 0.5f); hinge(w, v2, v3, {0, 3.9f}, -0.5f, 0.5f); hinge(w, v3, head, {0, 4.5f}, -0.7f, 0.7f);
  for (int s = -1; s <= 1; s += 2) {
    b2Body* ua = box(w, b2_dynamicBody, s * 0.3f, 4.1f, 0.1f, 0.3f); b2Body* la = box(w, b2_dynamicBody, s * 0.3f, 3.5f, 0.1f, 0.3f);
    hinge(w, v3, ua, {s * 0.2f, 4.4f}, -2.5f, 2.5f); hinge(w, ua, la, {s * 0.3f, 3.8f}, -2.5f, 0.f);
    b2Body* th = box(w, b2_dynamicBody, s * 0.15f, 2.4f, 0.12f, 0.35f); b2Body* lg = box(w, b2_dynamicBody, s * 0.15f, 1.7f, 0.1f, 0.35f);
    b2Body* ft = box(w, b2_dynamicBody, s * 0.25f, 1.3f, 0.2f, 0.08f);
    hinge(w, v1, th, {s * 0.15f, 2.75f}, -2.f, 0.5f); hinge(w, th, lg, {s * 0.15f, 2.05f}, 0.f, 2.5f); hinge(w, lg, ft, {s * 0.15f, 1.35f}, -0.5f, 0.5f);
  }
  b2WeldJointDef seat; seat.Initialize(cart, v1, v1->GetPosition()); w.CreateJoint(&seat);
  cart->ApplyForceToCenter({4000, 0}, true);
  std::vector<b2Body*> shots;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) {
    if (bullets && i % 10 == 0) {
      if ((int)shots.size() >= bullets) { w.DestroyBody(shots.front()); shots.erase(shots.begin()); }
      b2BodyDef d; d.type = b2_dynamicBody; d.bullet = true; d.gravityScale = 0; d.position = head->GetPosition() + b2Vec2(-10, 5);
      b2Body* b = w.CreateBody(&d); b2CircleShape c; c.m_radius = 0.05f; b2FixtureDef f; f.shape = &c; f.isSensor = true; b->CreateFixture(&f);
      { b2Vec2 dir = head->GetPosition() - d.position; dir.Normalize(); b->SetLinearVelocity(30.f * dir); } shots.push_back(b);
    }
    w.Step(kStep, 8, 3);
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.head = head->GetPosition();
  return r;
}

// ---- the same world through the engine ----------------------------------------------------------

// What a body part does with its contacts, in miniature: remember the hardest hit.
class PartProbe : public Component {
 public:
  void OnCollisionEnter2D(const Collision2D& c) override {
    hardest = std::max(hardest, c.relativeVelocity.Length());
    ++(*contacts);
  }
  float hardest = 0;
  int* contacts = nullptr;
};

struct EngineWorld {
  GameObject* root = nullptr;
  Rigidbody2D* cart = nullptr;
  Rigidbody2D* head = nullptr;
  int contacts = 0;
  std::shared_ptr<PhysicsMaterial2D> boxMaterial = PhysicsMaterial2D::Create(0.2f, 0.2f);
  std::shared_ptr<PhysicsMaterial2D> wheelMaterial = PhysicsMaterial2D::Create(0.2f, 0);
};

// Content gives angles in degrees; pick the degree value that converts back to the reference's radians
// exactly, so both worlds start bit for bit the same.
float DegreesFor(float radians) {
  float d = radians * kRad2Deg;
  for (int i = 0; i < 64 && d * kDeg2Rad != radians; ++i)
    d = std::nextafter(d, d * kDeg2Rad < radians ? INFINITY : -INFINITY);
  return d;
}

// An object under parent with a box or circle collider, and a dynamic body unless it is scenery.
GameObject* Part(EngineWorld& w, const char* name, Transform* parent, float x, float y, float hx, float hy,
                 bool dynamic, float degrees = 0, bool circle = false) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().SetPosition(Vec3(x, y, 0));
  g->transform().SetRotation(degrees);
  if (dynamic) {
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetUseAutoMass(true);  // mass from density 1, and no damping, as the reference
    rb->SetAngularDrag(0);
  }
  if (circle) {
    auto* c = g->AddComponent<CircleCollider2D>();
    c->SetRadius(hx);
    c->SetSharedMaterial(w.wheelMaterial);
  } else {
    auto* c = g->AddComponent<BoxCollider2D>();
    c->SetSize({2 * hx, 2 * hy});
    c->SetSharedMaterial(w.boxMaterial);
  }
  return g;
}

// Hinge on b's object held to a at the world point p (anchors authored, limits in radians as the reference).
HingeJoint2D* Hinge(GameObject* a, GameObject* b, Vec2 p, float lo, float hi, bool limits = true) {
  auto* j = b->AddComponent<HingeJoint2D>();
  j->SetConnectedBody(a->GetComponent<Rigidbody2D>());
  j->SetAutoConfigureConnectedAnchor(false);
  j->SetAnchor(p - b->transform().position().xy());
  j->SetConnectedAnchor(p - a->transform().position().xy());
  j->SetUseLimits(limits);
  j->SetLimits({DegreesFor(lo), DegreesFor(hi)});
  return j;
}

void BuildEngineWorld(EngineWorld& w) {
  // Everything is made asleep and woken at once, in the reference's order, as a template would be.
  w.root = GameObject::Create("Run");
  w.root->SetActive(false);
  Transform* root = &w.root->transform();
  GameObject* slope = GameObject::Create("Slope", root);
  for (int i = 0; i < 40; ++i) Part(w, "step", &slope->transform(), i * 4.f, -i * 1.2f, 2.2f, 0.5f, false, DegreesFor(-0.3f));
  GameObject* cart = Part(w, "Cart", root, 0, 2, 1.5f, 0.3f, true);
  for (int k = -1; k <= 1; k += 2) {
    GameObject* wheel = Part(w, "wheel", &cart->transform(), k * 1.1f, 1.5f, 0.4f, 0.4f, true, 0, true);
    Hinge(cart, wheel, wheel->transform().position().xy(), 0, 0, false);
  }
  GameObject* body = GameObject::Create("Body", root);
  Transform* bt = &body->transform();
  auto part = [&](const char* name, float x, float y, float hx, float hy) {
    GameObject* g = Part(w, name, bt, x, y, hx, hy, true);
    g->AddComponent<PartProbe>()->contacts = &w.contacts;
    return g;
  };
  GameObject* v1 = part("vertebra_1", 0, 3.0f, 0.15f, 0.3f);
  GameObject* v2 = part("vertebra_2", 0, 3.6f, 0.15f, 0.3f);
  GameObject* v3 = part("vertebra_3", 0, 4.2f, 0.15f, 0.3f);
  GameObject* head = part("head", 0, 4.8f, 0.25f, 0.25f);
  Hinge(v1, v2, {0, 3.3f}, -0.5f, 0.5f);
  Hinge(v2, v3, {0, 3.9f}, -0.5f, 0.5f);
  Hinge(v3, head, {0, 4.5f}, -0.7f, 0.7f);
  for (int s = -1; s <= 1; s += 2) {
    GameObject* ua = part("upper_arm", s * 0.3f, 4.1f, 0.1f, 0.3f);
    GameObject* la = part("lower_arm", s * 0.3f, 3.5f, 0.1f, 0.3f);
    Hinge(v3, ua, {s * 0.2f, 4.4f}, -2.5f, 2.5f);
    Hinge(ua, la, {s * 0.3f, 3.8f}, -2.5f, 0.f);
    GameObject* th = part("thigh", s * 0.15f, 2.4f, 0.12f, 0.35f);
    GameObject* lg = part("leg", s * 0.15f, 1.7f, 0.1f, 0.35f);
    GameObject* ft = part("foot", s * 0.25f, 1.3f, 0.2f, 0.08f);
    Hinge(v1, th, {s * 0.15f, 2.75f}, -2.f, 0.5f);
    Hinge(th, lg, {s * 0.15f, 2.05f}, 0.f, 2.5f);
    Hinge(lg, ft, {s * 0.15f, 1.35f}, -0.5f, 0.5f);
  }
  auto* seat = v1->AddComponent<FixedJoint2D>();
  seat->SetConnectedBody(cart->GetComponent<Rigidbody2D>());
  seat->SetAutoConfigureConnectedAnchor(false);
  seat->SetConnectedAnchor(v1->transform().position().xy() - cart->transform().position().xy());
  seat->SetEnabled(false);  // made last, as in the reference
  w.root->SetActive(true);
  seat->SetEnabled(true);
  w.cart = cart->GetComponent<Rigidbody2D>();
  w.head = head->GetComponent<Rigidbody2D>();
  w.cart->AddForce({4000, 0});
}

GameObject* Bullet(Vec2 at, Vec2 velocity) {
  GameObject* g = GameObject::Create("bullet");
  g->SetActive(false);
  g->transform().SetPosition(Vec3(at));
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetAngularDrag(0);
  rb->SetGravityScale(0);
  rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
  auto* c = g->AddComponent<CircleCollider2D>();
  c->SetRadius(0.05f);
  c->SetIsTrigger(true);
  c->SetDensity(0);
  g->SetActive(true);
  rb->SetVelocity(velocity);
  return g;
}

// Steps through the engine's physics step alone (viaFrames false) or whole engine frames of one step.
RunResult EngineRun(int bullets, bool viaFrames) {
  EngineOptions o;
  o.virtualFrameSeconds = kStep;
  Log::SetSink([](LogLevel, std::string_view) {});
  Engine::Get().Init(o);
  InstallPhysics();
  Time::SetFixedDeltaTime(kStep);
  RunResult r;
  {
    EngineWorld w;
    BuildEngineWorld(w);
    std::deque<GameObject*> shots;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) {
      if (bullets && i % 10 == 0) {
        if (static_cast<int>(shots.size()) >= bullets) {
          DestroyImmediate(shots.front());
          shots.pop_front();
        }
        b2Vec2 from = B2Vec(w.head->position()) + b2Vec2(-10, 5);
        b2Vec2 dir = B2Vec(w.head->position()) - from;
        dir.Normalize();
        shots.push_back(Bullet({from.x, from.y}, {30.f * dir.x, 30.f * dir.y}));
      }
      if (viaFrames) Engine::Get().RunFrame();
      else Physics2D::Simulate(kStep);
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.head = B2Vec(w.head->position());
    r.contacts = w.contacts;
  }
  Engine::Get().Shutdown();
  Log::SetSink(nullptr);
  return r;
}

std::map<int, std::pair<double, double>> g_cases;  // bullets → (bare, engine) seconds per step

void BM_PhysicsReferenceWorld(benchmark::State& state) {
  const int bullets = static_cast<int>(state.range(0));
  double bare = 0, eng = 0;
  RunResult lastBare, lastEngine;
  for (auto _ : state) {
    lastBare = BareRun(bullets);
    lastEngine = EngineRun(bullets, false);
    bare += lastBare.seconds;
    eng += lastEngine.seconds;
    state.SetIterationTime(lastBare.seconds + lastEngine.seconds);
  }
  const double n = static_cast<double>(state.iterations()) * kSteps;
  state.counters["bare_us_per_step"] = 1e6 * bare / n;
  state.counters["engine_us_per_step"] = 1e6 * eng / n;
  state.counters["ratio"] = eng / bare;
  // 1 when both worlds ended bit for bit alike (same trajectory, so the same work per step).
  state.counters["same_outcome"] = lastBare.head == lastEngine.head ? 1 : 0;
  state.counters["ragdoll_contacts"] = lastEngine.contacts;
  const std::string tag = std::to_string(bullets) + "_bullets";
  wfbench::Report("physics.bare_step_" + tag, 1e6 * bare / n, "us");
  wfbench::Report("physics.engine_step_" + tag, 1e6 * eng / n, "us");
  wfbench::Report("physics.engine_vs_bare_step_" + tag, eng / bare, "ratio");
  // The headline ratio covers every case measured so far (the last measurement of each).
  g_cases[bullets] = {bare / n, eng / n};
  double bareSum = 0, engineSum = 0;
  for (auto& [k, v] : g_cases) {
    bareSum += v.first;
    engineSum += v.second;
  }
  wfbench::Report("physics.engine_vs_bare_step", engineSum / bareSum, "ratio");
}
BENCHMARK(BM_PhysicsReferenceWorld)->Arg(0)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Whole engine frames of one physics step each (fixed updates, the step, the rest of an empty frame).
void BM_PhysicsReferenceWorldFrames(benchmark::State& state) {
  const int bullets = static_cast<int>(state.range(0));
  double total = 0;
  for (auto _ : state) {
    RunResult r = EngineRun(bullets, true);
    total += r.seconds;
    state.SetIterationTime(r.seconds);
  }
  const double perStep = 1e6 * total / (static_cast<double>(state.iterations()) * kSteps);
  state.counters["us_per_step"] = perStep;
  wfbench::Report("physics.engine_frame_step_" + std::to_string(bullets) + "_bullets", perStep, "us");
}
BENCHMARK(BM_PhysicsReferenceWorldFrames)->Arg(0)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
