// Heap allocations of a real run after warm-up, counted by the benchmark program's own allocator:
// per logic frame (at rest before the push, then in flight and through the crash) and per drawn frame (the
// software renderer drawing the flight).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/bootstrap.h"
#include "bench/alloc_counter.h"
#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/presentation.h"
#include "run/dismount_manager.h"

namespace {

double AllocationsPerFrame(int frames, bool draw) {
  engine::Engine& e = engine::Engine::Get();
  long long before = wfbench::Allocations();
  for (int i = 0; i < frames; ++i) {
    if (draw) engine::RenderNow(true);
    else e.RunFrame();
  }
  return static_cast<double>(wfbench::Allocations() - before) / frames;
}

void BM_AllocationsPerFrame(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  wreckfall::app::BootOptions o;
  o.headless = true;
  o.inMemoryStore = true;
  wreckfall::app::BootGame(o);
  engine::SceneManager::LoadScene("PlayingScene");
  engine::Engine& e = engine::Engine::Get();
  e.RunFrames(3);
  auto* manager = Wreckfall::Game::DismountManager::instance();
  double rest = 0, flight = 0, drawn = 0;
  for (auto _ : state) {
    if (!manager) {
      state.SkipWithError("no run in PlayingScene");
      break;
    }
    e.RunFrames(120);  // warm-up at rest
    rest = AllocationsPerFrame(180, false);
    manager->Push(1.0f);
    e.RunFrames(60);  // the first second of flight grows what it needs
    AllocationsPerFrame(3, true);
    flight = AllocationsPerFrame(360, false);  // four seconds: flight and crash
    drawn = AllocationsPerFrame(30, true);
  }
  state.counters["rest"] = rest;
  state.counters["flight"] = flight;
  state.counters["drawn"] = drawn;
  wfbench::Report("engine.allocs_per_logic_frame", std::max(rest, flight), "allocs");
  wfbench::Report("engine.allocs_per_logic_frame_rest", rest, "allocs");
  wfbench::Report("engine.allocs_per_logic_frame_flight", flight, "allocs");
  wfbench::Report("engine.allocs_per_drawn_frame", drawn, "allocs");
  wreckfall::app::ShutdownGame();
  engine::Log::SetSink(nullptr);
}
BENCHMARK(BM_AllocationsPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
