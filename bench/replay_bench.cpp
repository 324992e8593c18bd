// Seeking in a replay: a 20 s run of map001 (a full push, stopped at 20 s), recorded after a run like it,
// then sought to its middle from its start, on a screen drawn every frame as a window is. Seeking
// re-simulates from the start, drawing nothing, so this is the cost of simulating half the run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/bench_game.h"
#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/presentation.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "run/dismount_manager.h"
#include "ui/ui_complete.h"
#include "ui/ui_game_play_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

// A run of exactly twenty seconds of game time, ended by the stop button.
void PlayTwentySeconds() {
  auto* hud = Wreckfall::UI::UIGamePlayManager::instance();
  auto* m = Wreckfall::Game::DismountManager::instance();
  hud->PushWith(1.0f);
  const int before = m->completedRuns();
  const float start = engine::Time::time();
  while (m->completedRuns() == before) {
    engine::Engine::Get().RunFrame();
    if (engine::Time::time() - start >= 20.0f && m->completedRuns() == before) hud->Stop();
  }
}

void BM_ReplaySeek(benchmark::State& state) {
  wfbench::BootGame("PlayingScene", "map001");
  PlayTwentySeconds();
  Wreckfall::UI::UIComplete::instance()->Replay();
  engine::Engine::Get().RunFrames(2);
  PlayTwentySeconds();
  auto run = Wreckfall::Replay::Recorder::lastRun();
  engine::PresentationOptions screen;
  screen.headless = true;
  screen.renderEveryFrame = true;
  engine::InstallPresentation(screen);
  std::string error;
  if (!run || !Wreckfall::Replay::Player::Begin(*run, error)) {
    state.SkipWithError("no replay to seek in");
    wfbench::ShutGame();
    return;
  }
  const int middle = Wreckfall::Replay::Player::lastFrame() / 2;
  double total = 0;
  int n = 0;
  for (auto _ : state) {
    Wreckfall::Replay::Player::Seek(0);
    auto t0 = Clock::now();
    Wreckfall::Replay::Player::Seek(middle);
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    total += s;
    ++n;
  }
  state.counters["frames"] = middle;
  state.counters["diverged_at"] = Wreckfall::Replay::Player::divergedAt();
  if (n > 0) wfbench::Report("replay.seek_ms", 1e3 * total / n, "ms");
  Wreckfall::Replay::Player::End();
  wfbench::ShutGame();
}
BENCHMARK(BM_ReplaySeek)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
