// Particle effects: emission, lifetime, the alive test, and what they draw.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/render_fixture.h"

using namespace engine;
using wftest::PixelIs;

namespace {

class ParticleTest : public wftest::RenderTest {
 protected:
  // Fields are set before the object wakes, as a template sets them.
  ParticleSystem* Add(bool playOnAwake = false, Transform* parent = nullptr) {
    auto* g = GameObject::Create("fx", parent);
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    g->SetActive(true);
    return ps;
  }
};

TEST_F(ParticleTest, OneShotBurstStopsBeingAliveAfterItsLifetime) {
  auto* ps = Add();
  ps->loop = false;
  ps->duration = 0.2f;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 12}};
  ps->startLifetime = {0.5f, 1.0f};
  ps->startSpeed = 0;
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_TRUE(ps->IsAlive());
  RunSeconds(0.45);
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_TRUE(ps->isPlaying());
  RunSeconds(0.6);  // past the longest lifetime
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->maxStartLifetime(), 1.0f);
}

TEST_F(ParticleTest, RateLoopStopAndClear) {
  auto* ps = Add();
  ps->rateOverTime = 30;
  ps->startLifetime = 1;
  ps->duration = 0.5f;  // loops: keeps emitting past its duration
  ps->Play();
  RunSeconds(1.0);
  EXPECT_NEAR(ps->particleCount(), 30, 2);  // a second's worth, the oldest just expiring
  EXPECT_TRUE(ps->isEmitting());
  ps->Stop();
  int left = ps->particleCount();
  RunFrames(1);
  EXPECT_LE(ps->particleCount(), left);
  EXPECT_TRUE(ps->IsAlive());  // stopped, live particles finish
  RunSeconds(1.1);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  ps->emissionEnabled = false;  // the switch stops emission while the system plays
  RunSeconds(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->IsAlive());
  ps->Emit(5);  // emits whatever the switch says
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  ps->maxParticles = 3;
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleTest, PlayOnAwakeChildrenAndRepeatability) {
  auto* parent = Add();
  auto* child = Add(false, &parent->transform());
  EXPECT_FALSE(child->isPlaying());
  parent->Play();  // with children
  EXPECT_TRUE(child->isPlaying());
  parent->Stop(true, true);
  EXPECT_FALSE(parent->IsAlive());

  // Reactivated, a play-on-awake effect starts over.
  auto* fx = Add(true);
  fx->rateOverTime = 0;
  fx->bursts = {{0, 4}};
  fx->loop = false;
  RunFrames(1);
  EXPECT_EQ(fx->particleCount(), 4);
  fx->gameObject()->SetActive(false);
  EXPECT_EQ(fx->particleCount(), 0);
  fx->gameObject()->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(fx->particleCount(), 4);

  // The same seed gives the same particles.
  auto run = [&] {
    Random::Seed(7);
    auto* p = Add();
    p->startSpeed = {1, 5};
    p->shapeAngle = 360;
    p->Emit(20);
    p->Simulate(0.3f);
    std::vector<Vec2> pos;
    for (auto& q : p->particles()) pos.push_back(q.position);
    return pos;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(ParticleTest, MovesFallsFadesAndDraws) {
  auto* ps = Add();
  ps->startSpeed = 2;
  ps->shapeAngle = 0;
  ps->shapeDirection = {1, 0};
  ps->startLifetime = 2;
  ps->gravityModifier = 1;
  ps->startSize = 1;
  ps->startColor = Color(0, 1, 0);
  ps->simulationSpace = SimulationSpace::World;
  ps->Emit(1);
  ps->Simulate(0.5f);
  const auto& p = ps->particles().front();
  EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
  EXPECT_NEAR(p.position.y, -9.81f * 0.5f * 0.5f, 1e-4f);  // v·t with semi-implicit steps: one step here
  // World space: moving the emitter leaves the particle where it is; local space carries it along.
  ps->gameObject()->transform().SetPosition(Vec3(-3, 3, 0));
  ps->gravityModifier = 0;
  ps->startSpeed = 0;
  ps->Clear();
  ps->Emit(1);
  auto f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(-3), Sy(3), wftest::kGreen));
  ps->gameObject()->transform().SetPosition(Vec3(3, 3, 0));
  f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(-3), Sy(3), wftest::kGreen));
  ps->simulationSpace = SimulationSpace::Local;
  ps->Clear();
  ps->Emit(1);
  ps->gameObject()->transform().SetPosition(Vec3(-3, -3, 0));
  f = Frame();
  EXPECT_TRUE(PixelIs(f, Sx(-3), Sy(-3), wftest::kGreen));
  // Colour over lifetime fades it out towards its end.
  ps->colorOverLifetime = true;
  ps->colorStart = Color::White();
  ps->colorEnd = {1, 1, 1, 0};
  ps->Simulate(1.9f);
  f = Frame();
  EXPECT_LT(f.At(Sx(-3), Sy(-3)).g, 40);
}

}  // namespace
