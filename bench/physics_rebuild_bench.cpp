// The fresh physics world each run starts in, against the reset it belongs to: on map001 (bricks, TNT, a
// guillotine, the vehicle and its rider), a run's reset (map, vehicle, kit made again, its frame run) and
// the world's rebuild alone.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bench_game.h"
#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "run/dismount_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_PhysicsRebuild(benchmark::State& state) {
  wfbench::BootGame("PlayingScene", "map001");
  engine::PhysicsWorld* world = engine::PhysicsWorld::Find(engine::SceneManager::activeScene());
  auto* m = Wreckfall::Game::DismountManager::instance();
  if (!world || !m) {
    state.SkipWithError("no playing scene");
    wfbench::ShutGame();
    return;
  }
  double rebuild = 0, reset = 0;
  int n = 0, bodies = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    m->ResetDismount();
    engine::Engine::Get().RunFrame();  // the rebuild runs in this frame's first step
    auto t1 = Clock::now();
    world->Rebuild();
    auto t2 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    reset += std::chrono::duration<double>(t1 - t0).count();
    rebuild += std::chrono::duration<double>(t2 - t1).count();
    ++n;
    bodies = world->world().GetBodyCount();
  }
  state.counters["bodies"] = bodies;
  if (n > 0) {
    wfbench::Report("physics.rebuild_ms", 1e3 * rebuild / n, "ms");
    wfbench::Report("run.reset_ms", 1e3 * reset / n, "ms");
  }
  wfbench::ShutGame();
}
BENCHMARK(BM_PhysicsRebuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
