// Beam weapons in the standard run (test_plain, the default vehicle, a full push), simulated headless on the
// virtual clock: the whole frame with two lasers and a tesla coil beside the landing stretch, against the
// bare Box2D step of the same world.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>

#include "app/bootstrap.h"
#include "bench/bench_game.h"
#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "ui/popup_prop_select.h"
#include "ui/ui_game_play_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_BeamsStandardRun(benchmark::State& state) {
  for (auto _ : state) {
    wfbench::BootGame("PlayingScene", "test_plain", 0);
    engine::Engine& e = engine::Engine::Get();
    e.RunFrames(3);
    auto* hud = Wreckfall::UI::UIGamePlayManager::instance();
    auto* popup = Wreckfall::UI::PopupPropSelect::instance();
    if (!wfbench::WorldOfTheRun() || !hud || !popup) {
      state.SkipWithError("no run in PlayingScene");
      wfbench::ShutGame();
      return;
    }
    popup->PlaceProp("LaserWeapon", {131, -69.38f});
    popup->PlaceProp("LaserWeapon", {137, -69.38f});
    popup->PlaceProp("TeslaCoilWeapon", {134, -68.7f});
    e.RunFrames(1);
    hud->PushWith(1.0f);
    auto wall0 = Clock::now();
    const wfbench::RunTiming t = wfbench::TimeRun(60.0);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - wall0).count());
    if (t.steps > 0) {
      wfbench::Report("props.beams_frame_vs_bare_step", t.frameSeconds / t.stepSeconds, "ratio");
      wfbench::Report("props.beams_frame_us", 1e6 * t.frameSeconds / t.steps, "us");
    }
    wfbench::ShutGame();
  }
}
BENCHMARK(BM_BeamsStandardRun)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
