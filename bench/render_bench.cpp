// One rendered 1280 × 720 frame of a busy scene: 300 sprites (a third of them turned), 20 meshes and 500
// particles, drawn by the software renderer and, where there is one, the accelerated renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/presentation.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_stats.h"
#include "engine/render/renderer_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"

using namespace engine;

namespace {

// Layout comes entirely from the shared Random stream, so callers seed it just before. Adding or
// reordering a draw shifts every sprite placed after it and changes the load being measured.
void BuildScene() {
  auto* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vec3(0, 0, -10));
  // Half the view's height: 10 world units over 720 pixels gives 72 pixels a unit, the scale
  // BareScene::Gather works out again for itself.
  cam->AddComponent<Camera>()->orthographicSize = 5;

  std::vector<SpritePtr> sprites = Sprites::LoadAll("Tests/Sprites/Set");
  sprites.push_back(Sprites::Load("Tests/Sprites/bar"));
  for (int i = 0; i < 300; ++i) {
    auto* g = GameObject::Create("sprite");
    g->transform().SetPosition(Vec3(Random::Range(-8.5f, 8.5f), Random::Range(-4.5f, 4.5f), 0));
    if (i % 3 == 0) g->transform().SetRotation(Random::Range(0.0f, 360.0f));
    float s = Random::Range(0.8f, 2.0f);
    // The scale stays uniform because Gather sizes its copies from localScale().x alone.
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
      // Even rim points sit at radius 0.9 and odd ones at 0.6, which makes a six-pointed star.
      float a = k * 2 * kPi / n, r = k % 2 ? 0.6f : 0.9f;
      mesh->vertices.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    // A fan around vertex 0; the modulo closes it, so k = 11 gives the triangle 0, 12, 1.
    for (int k = 0; k < n; ++k) mesh->triangles.insert(mesh->triangles.end(), {0, 1 + k, 1 + (k + 1) % n});
    auto* mr = g->AddComponent<MeshRenderer>();
    mr->mesh = mesh;
    mr->color = Color::From8(40 + i * 10, 60, 90);
  }
  auto* fx = GameObject::Create("particles");
  // Kept inactive while the fields are set, so playOnAwake is already false when the object wakes.
  fx->SetActive(false);
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->maxParticles = 500;
  // Far longer than the one second simulated below, so no particle expires before the drawing.
  ps->startLifetime = 1000;
  ps->startSpeed = {0.5f, 3};
  ps->startSize = {0.05f, 0.25f};
  ps->shapeAngle = 360;
  fx->SetActive(true);
  ps->Emit(500);
  ps->Simulate(1.0f);  // spread them out
}

// Sets up the engine and scene, then times RenderNow alone: no frame runs between iterations, so
// the same still scene is drawn again and again. The two counters describe the last draw.
void RenderFrames(benchmark::State& state, bool headless) {
  Log::SetSink([](LogLevel, std::string_view) {});
  Engine::Get().Init(EngineOptions{});
  PresentationOptions po;
  po.headless = headless;
  po.width = 1280;
  po.height = 720;
  InstallPresentation(po);
  // Can only be asked once the presentation is installed. This early exit has to undo the engine
  // and the log sink itself, as the normal end does.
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

// The same load drawn by a bare SDL program through the software renderer's fastest paths: sprites copied
// (turned ones with the turned copy), meshes as unblended opaque triangles, particles as fills.
struct BareScene {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Keyed by the engine's texture, so sprites that share one also share a single upload.
  std::map<const Texture*, SDL_Texture*> textures;
  struct Copy { SDL_Texture* tex; SDL_Rect src; SDL_FRect dst; double angle; int order; };
  std::vector<Copy> copies;
  // Three vertices per triangle with no index list, as Draw passes null indices.
  std::vector<SDL_Vertex> meshVerts;
  std::vector<SDL_FRect> particles;

  // Read from the engine's scene (positions, sizes, turns, texels); drawn without the engine.
  void Gather() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    const float ppu = 720 / 10.0f;
    // World y points up and screen y down, with the origin at the screen's middle: (1, 1) lands on
    // pixel (712, 288).
    auto toScreen = [&](Vec2 w) { return SDL_FPoint{640 + w.x * ppu, 360 - w.y * ppu}; };
    for (Renderer* r : RendererRegistry::All()) {
      if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
        Texture* t = sr->sprite->texture();
        // A reference into the map: null the first time a texture is met, and filled in place
        // below.
        SDL_Texture*& tex = textures[t];
        if (!tex) {
          tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
          SDL_UpdateTexture(tex, nullptr, t->rawData(), t->width() * 4);
          SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        Rect rc = sr->sprite->rect();
        Vec2 size = sr->sprite->size() * sr->transform().localScale().x * ppu;
        // The centre of the bounds, not the object's position, places the copy correctly wherever
        // the sprite's pivot lies; SDL also turns a copy about its centre.
        SDL_FPoint c = toScreen(sr->bounds().center);
        // Sprite rects count rows from the bottom, SDL from the top: in a texture 256 high, a rect
        // at y 0 with height 64 starts at row 192. The angle is negated because SDL turns
        // clockwise.
        copies.push_back({tex, {static_cast<int>(rc.x), static_cast<int>(t->height() - rc.y - rc.height),
                                static_cast<int>(rc.width), static_cast<int>(rc.height)},
                          {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y}, -sr->transform().rotation(),
                          sr->sortingOrder});
      } else if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
        Vec2 o = mr->transform().position().xy();
        SDL_Color col = ToSdl(mr->color);
        for (int i : mr->mesh->triangles) meshVerts.push_back({toScreen(o + mr->mesh->vertices[static_cast<size_t>(i)].xy()), col, {0, 0}});
      } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
        for (const auto& p : ps->particles()) {
          SDL_FPoint c = toScreen(p.position);
          float s = p.size * ppu;
          particles.push_back({c.x - s / 2, c.y - s / 2, s, s});
        }
      }
    }
    // Stable, so sprites of equal order keep the registry's order.
    std::stable_sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.order < b.order; });
  }
  void Draw() {
    // Applies to the clear, the untextured triangles and the fills; sprite textures carry their
    // own blend mode, set in Gather.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 49, 77, 121, 255);
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, nullptr, meshVerts.data(), static_cast<int>(meshVerts.size()), nullptr, 0);
    for (const Copy& c : copies) {
      if (c.angle == 0) SDL_RenderCopyF(renderer, c.tex, &c.src, &c.dst);
      else SDL_RenderCopyExF(renderer, c.tex, &c.src, &c.dst, c.angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderFillRectsF(renderer, particles.data(), static_cast<int>(particles.size()));
    // SDL queues draw calls, so without the flush their work could fall outside the time measured
    // around Draw.
    SDL_RenderFlush(renderer);
  }
  // Textures go before the renderer that made them, and the surface last, since the renderer draws
  // into it.
  ~BareScene() {
    for (auto& [t, tex] : textures) SDL_DestroyTexture(tex);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// Sorts its own copy. An even count gives the upper middle value: of 60 samples, the 31st
// smallest; an empty list gives 0.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Engine and bare frames alternate in one run, so both see the same machine.
void BM_RenderSw720VsBare(benchmark::State& state) {
  Log::SetSink([](LogLevel, std::string_view) {});
  Engine::Get().Init(EngineOptions{});
  PresentationOptions po;
  po.headless = true;
  po.width = 1280;
  po.height = 720;
  InstallPresentation(po);
  Random::Seed(1);
  BuildScene();
  Engine::Get().RunFrames(1);
  // Both sides draw once before the loop, so first-use work such as texture uploads stays out of
  // the samples.
  RenderNow(true);
  {
    // Lives in its own block so that its SDL objects are freed before the engine shuts down.
    BareScene bare;
    bare.Gather();
    bare.Draw();
    std::vector<double> engineMs, bareMs;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
      auto t0 = Clock::now();
      RenderNow(true);
      auto t1 = Clock::now();
      bare.Draw();
      auto t2 = Clock::now();
      engineMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      bareMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    // Figures come from the two sample lists, because the library's own time for this benchmark
    // covers both draws together.
    wfbench::Report("render.sw720_frame_ms", Median(engineMs), "ms");
    wfbench::Report("render.sw720_bare_best_ms", Median(bareMs), "ms");
    wfbench::Report("render.sw720_vs_bare_best", Median(engineMs) / Median(bareMs), "ratio");
  }
  Engine::Get().Shutdown();
  Log::SetSink(nullptr);
}
BENCHMARK(BM_RenderSw720VsBare)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_RenderAccelerated720Frame(benchmark::State& state) { RenderFrames(state, false); }
BENCHMARK(BM_RenderAccelerated720Frame)->Unit(benchmark::kMillisecond);

// Runs during static initialisation. RenderFrames reports nothing itself, so this figure is tied
// to the benchmark by name, and the string must match the function's.
const bool kFigures = [] {
  wfbench::FigureFromTime("BM_RenderAccelerated720Frame", "render.accel720_frame_ms", "ms");
  return true;
}();

}  // namespace
