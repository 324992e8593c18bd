// One standard run (the default vehicle, a full push) on every catalogued map, simulated headless on the
// virtual clock: the wall time of 60 s of game time, the cost of a simulated frame (logic and physics, no
// drawing) against the bare Box2D step of the same world in the same run, and the run's reset. map001's
// figures print under the plain names, every map's also under "run.<map>.".
//
// The bare step is Box2D's own timing of b2World::Step (its profile), read after every frame; at 90
// frames per second and a 0.02 s step a frame holds at most one step, so the profile covers every step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <string>

#include "app/bootstrap.h"
#include "bench/bench_game.h"
#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "run/dismount_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kMaps[] = {"map001", "map002", "map003", "map004", "map005", "map006", "map007", "map008"};

void BM_StandardRun60s(benchmark::State& state) {
  const char* map = kMaps[state.range(0)];
  const std::string prefix = std::string("run.") + map + ".";
  const bool plain = state.range(0) == 0;
  auto report = [&](const std::string& name, double value, const char* unit) {
    wfbench::Report(prefix + name, value, unit);
    if (plain) wfbench::Report("run." + name, value, unit);
  };
  for (auto _ : state) {
    wfbench::BootGame("PlayingScene", map);
    auto* manager = Wreckfall::Game::DismountManager::instance();
    if (!manager || !wfbench::WorldOfTheRun()) {
      state.SkipWithError("no run in PlayingScene");
      wfbench::ShutGame();
      return;
    }
    manager->Push(1.0f);
    engine::Engine& e = engine::Engine::Get();
    const double start = engine::Time::realtimeSinceStartup();
    auto wall0 = Clock::now();
    // 60 s of the clock: the run itself, from the push until the completion clears its lab, and then the
    // results screen's idle frames.
    const wfbench::RunTiming run = wfbench::TimeRun(60.0);
    int frames = run.frames;
    for (; engine::Time::realtimeSinceStartup() - start < 60.0; ++frames) e.RunFrame();
    double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    state.SetIterationTime(wall);
    report("60s_wall_s", wall, "s");
    // Everything the run's frames cost (logic and physics) per physics step, against the world step.
    if (run.steps > 0) {
      report("frame_vs_bare_step", run.frameSeconds / run.stepSeconds, "ratio");
      report("bare_step_us", 1e6 * run.stepSeconds / run.steps, "us");
      report("frame_us", 1e6 * run.frameSeconds / run.frames, "us");
    }
    state.counters["frames"] = frames;
    state.counters["steps"] = run.steps;
    wfbench::ShutGame();
  }
}
BENCHMARK(BM_StandardRun60s)->DenseRange(0, 7)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Destroying and rebuilding map, vehicle and body: the reset call and the frame that carries it out
// (the old lab is destroyed at its end, the new vehicle sets up its pose in it).
void BM_ResetDismount(benchmark::State& state) {
  wfbench::BootGame("PlayingScene", "map001");
  auto* manager = Wreckfall::Game::DismountManager::instance();
  engine::Engine& e = engine::Engine::Get();
  double total = 0;
  int n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    manager->ResetDismount();
    e.RunFrame();
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    total += s;
    ++n;
    // A settled frame between resets, as a player would have.
    e.RunFrame();
  }
  if (n > 0) wfbench::Report("run.reset_ms", 1e3 * total / n, "ms");
  wfbench::ShutGame();
}
BENCHMARK(BM_ResetDismount)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
