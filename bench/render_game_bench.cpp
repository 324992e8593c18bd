// The real game drawn by the software renderer at 1280 × 720: a PlayingScene frame of map001 two seconds
// into the flight (sky, tiles, vehicle, body, props, effects, the HUD), and a headless screenshot of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/bootstrap.h"
#include "bench/bench_game.h"
#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/presentation.h"
#include "run/dismount_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Boots headless, starts map001's run with a full push and lets it fly for two seconds of game time.
bool BootIntoFlight() {
  wfbench::BootGame("PlayingScene", nullptr, 0);
  engine::Engine& e = engine::Engine::Get();
  e.RunFrames(3);
  auto* manager = Wreckfall::Game::DismountManager::instance();
  if (!manager) return false;
  manager->Push(1.0f);
  const float start = engine::Time::time();
  while (engine::Time::time() - start < 2.0f) e.RunFrame();
  return true;
}

void Shut() {
  wfbench::ShutGame();
}

void BM_RenderGameSw720Frame(benchmark::State& state) {
  if (!BootIntoFlight()) {
    Shut();
    state.SkipWithError("no run in PlayingScene");
    return;
  }
  engine::RenderNow(true);  // textures uploaded before timing
  std::vector<double> frames;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine::RenderNow(true);
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    frames.push_back(s);
  }
  wfbench::Report("render.game_sw720_frame_ms", 1e3 * Median(frames), "ms");
  Shut();
}
BENCHMARK(BM_RenderGameSw720Frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// A screenshot as the game takes one headless: the frame drawn on demand, read back and written as PNG.
void BM_ScreenshotPng720(benchmark::State& state) {
  if (!BootIntoFlight()) {
    Shut();
    state.SkipWithError("no run in PlayingScene");
    return;
  }
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "wf_bench_shot.png";
  std::vector<double> shots;
  for (auto _ : state) {
    engine::Engine::Get().RunFrame();  // a new frame, so the shot draws it afresh
    auto t0 = Clock::now();
    bool ok = engine::SaveScreenshot(file);
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    shots.push_back(s);
    if (!ok) {
      state.SkipWithError("screenshot not written");
      break;
    }
  }
  std::error_code ec;
  std::filesystem::remove(file, ec);
  wfbench::Report("shot.png720_ms", 1e3 * Median(shots), "ms");
  Shut();
}
BENCHMARK(BM_ScreenshotPng720)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
