// The home scene with its demonstration crash running behind the buttons, headless: the mean cost of one
// frame (logic, physics and the screen's widgets, no drawing) over 60 s of the clock, to hold against a
// run frame ("run.frame_us").
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/bootstrap.h"
#include "bench/bench_game.h"
#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "run/dismount_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_HomeDemoFrame(benchmark::State& state) {
  for (auto _ : state) {
    wfbench::BootGame("HomeScene", nullptr, 0);
    engine::Engine& e = engine::Engine::Get();
    e.RunFrames(3);
    if (!Wreckfall::Game::DismountManager::instance()) {
      state.SkipWithError("no demonstration in HomeScene");
    } else {
      double total = 0;
      int frames = 0;
      const double start = engine::Time::realtimeSinceStartup();
      while (engine::Time::realtimeSinceStartup() - start < 60.0) {
        auto t0 = Clock::now();
        e.RunFrame();
        total += std::chrono::duration<double>(Clock::now() - t0).count();
        ++frames;
      }
      state.SetIterationTime(total);
      if (frames > 0) wfbench::Report("home.demo_frame_ms", 1e3 * total / frames, "ms");
      state.counters["frames"] = frames;
    }
    wfbench::ShutGame();
  }
}
BENCHMARK(BM_HomeDemoFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
