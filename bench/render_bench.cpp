// One rendered 1280 × 720 frame of a busy scene: 300 sprites (a third of them turned), 20 meshes and 500
// particles, drawn by the software renderer and, where there is one, the accelerated renderer.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/presentation.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_stats.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"

using namespace engine;

namespace {

void BuildScene() {
  auto* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vec3(0, 0, -10));
  cam->AddComponent<Camera>()->orthographicSize = 5;

  std::vector<SpritePtr> sprites = Sprites::LoadAll("Tests/Sprites/Set");
  sprites.push_back(Sprites::Load("Tests/Sprites/bar"));
  for (int i = 0; i < 300; ++i) {
    auto* g = GameObject::Create("sprite");
    g->transform().SetPosition(Vec3(Random::Range(-8.5f, 8.5f), Random::Range(-4.5f, 4.5f), 0));
    if (i % 3 == 0) g->transform().SetRotation(Random::Range(0.0f, 360.0f));
    float s = Random::Range(0.8f, 2.0f);
    g->transform().SetLocalScale({s, s, 1});
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = sprites[static_cast<size_t>(i) % sprites.size()];
    sr->sortingOrder = i % 4;
  }
  for (int i = 0; i < 20; ++i) {
    auto* g = GameObject::Create("mesh");
    g->transform().SetPosition(Vec3(-8 + (i % 10) * 1.8f, i < 10 ? -3.5f : 3.5f, 1));
    auto mesh = std::make_shared<Mesh>();
    const int n = 12;
    mesh->vertices.push_back({0, 0, 0});
    for (int k = 0; k < n; ++k) {
      float a = k * 2 * kPi / n, r = k % 2 ? 0.6f : 0.9f;
      mesh->vertices.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    for (int k = 0; k < n; ++k) mesh->triangles.insert(mesh->triangles.end(), {0, 1 + k, 1 + (k + 1) % n});
    auto* mr = g->AddComponent<MeshRenderer>();
    mr->mesh = mesh;
    mr->color = Color::From8(40 + i * 10, 60, 90);
  }
  auto* fx = GameObject::Create("particles");
  fx->SetActive(false);
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->maxParticles = 500;
  ps->startLifetime = 1000;
  ps->startSpeed = {0.5f, 3};
  ps->startSize = {0.05f, 0.25f};
  ps->shapeAngle = 360;
  fx->SetActive(true);
  ps->Emit(500);
  ps->Simulate(1.0f);  // spread them out
}

void RenderFrames(benchmark::State& state, bool headless) {
  Log::SetSink([](LogLevel, std::string_view) {});
  Engine::Get().Init(EngineOptions{});
  PresentationOptions po;
  po.headless = headless;
  po.width = 1280;
  po.height = 720;
  InstallPresentation(po);
  if (!headless && !RendererAccelerated()) {
    Engine::Get().Shutdown();
    Log::SetSink(nullptr);
    state.SkipWithError("no accelerated renderer on this machine");
    return;
  }
  Random::Seed(1);
  BuildScene();
  Engine::Get().RunFrames(1);
  for (auto _ : state) RenderNow(true);
  state.counters["draw_calls"] = Render::lastDrawCalls();
  state.counters["triangles"] = Render::lastTriangles();
  Engine::Get().Shutdown();
  Log::SetSink(nullptr);
}

void BM_RenderSw720Frame(benchmark::State& state) { RenderFrames(state, true); }
BENCHMARK(BM_RenderSw720Frame)->Unit(benchmark::kMillisecond);

void BM_RenderAccelerated720Frame(benchmark::State& state) { RenderFrames(state, false); }
BENCHMARK(BM_RenderAccelerated720Frame)->Unit(benchmark::kMillisecond);

const bool kFigures = [] {
  wfbench::FigureFromTime("BM_RenderSw720Frame", "render.sw720_frame_ms", "ms");
  wfbench::FigureFromTime("BM_RenderAccelerated720Frame", "render.accel720_frame_ms", "ms");
  return true;
}();

}  // namespace
