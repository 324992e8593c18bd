// Heap allocations of a real run after warm-up, counted by the benchmark program's own allocator:
// per logic frame (at rest before the push, then in flight and through the crash) and per drawn frame (the
// software renderer drawing the flight).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "app/bootstrap.h"
#include "bench/alloc_counter.h"
#include "bench/bench_game.h"
#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/presentation.h"
#include "run/dismount_manager.h"

namespace {

double AllocationsPerFrame(int frames, bool draw) {
  engine::Engine& e = engine::Engine::Get();
  // WF_ALLOC_TRACE=logic or =drawn turns on the debugger hook for that kind of frame.
  const char* trace = std::getenv("WF_ALLOC_TRACE");
  const bool tracing = trace && std::string_view(trace) == (draw ? "drawn" : "logic");
  long long before = wfbench::Allocations();
  wfbench::TraceAllocations(tracing);
  for (int i = 0; i < frames; ++i) {
    if (draw) engine::RenderNow(true);
    else e.RunFrame();
  }
  wfbench::TraceAllocations(false);
  return static_cast<double>(wfbench::Allocations() - before) / frames;
}

void BM_AllocationsPerFrame(benchmark::State& state) {
  wfbench::BootGame("PlayingScene", nullptr, 0);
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
  wfbench::ShutGame();
}
BENCHMARK(BM_AllocationsPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
