// A standard run (test_plain, the default vehicle, a full push) through five TNTs and a glass pane: the cost
// of a simulated frame (logic and physics, no drawing) against the bare Box2D step of the same world, and
// the worst blast frame against the median frame, so a blast never shows as a hitch.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/bootstrap.h"
#include "bench/bench_game.h"
#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "props/explosives/tnt.h"
#include "props/prop_base.h"
#include "run/dismount_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "ui/popup_prop_select.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_RunThroughExplosives(benchmark::State& state) {
  for (auto _ : state) {
    wfbench::BootGame("PlayingScene", "test_plain", 0);
    engine::Engine::Get().RunFrames(3);
    auto* manager = Wreckfall::Game::DismountManager::instance();
    auto* popup = Wreckfall::UI::PopupPropSelect::instance();
    if (!manager || !popup || !wfbench::WorldOfTheRun()) {
      state.SkipWithError("no run in PlayingScene");
      wfbench::ShutGame();
      return;
    }
    // Along the rider's path: a touching pair at the start, three more down the slope, then the pane.
    std::vector<engine::GameObject*> tnts;
    for (engine::Vec2 at : {engine::Vec2{10, 1.8f}, {10.9f, 1.8f}, {20.7f, 1.0f}, {31.4f, -1.2f}, {36.6f, -3.0f}})
      tnts.push_back(popup->PlaceProp("TNT", at));
    popup->PlaceProp("Glass", {41.8f, -5.2f});
    manager->Push(1.0f);
    Wreckfall::Environment::Obstacles::PropBase::ActiveProp();
    auto blown = [&] {
      int n = 0;
      for (auto* t : tnts) n += t && t->GetComponent<Wreckfall::Environment::Obstacles::TNT>()->hasExplode;
      return n;
    };
    std::vector<double> frames;
    double worstBlast = 0;
    int blownBefore = blown();
    const wfbench::RunTiming t = wfbench::TimeRun(30.0, [&](double frame) {
      frames.push_back(frame);
      const int blownAfter = blown();
      if (blownAfter > blownBefore) worstBlast = std::max(worstBlast, frame);
      blownBefore = blownAfter;
    });
    state.SetIterationTime(t.frameSeconds);
    if (t.stepSeconds > 0 && !frames.empty()) {
      std::vector<double> sorted = frames;
      std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
      double median = sorted[sorted.size() / 2];
      wfbench::Report("props.explosions_frame_vs_bare_step", t.frameSeconds / t.stepSeconds, "ratio");
      wfbench::Report("props.explosions_worst_blast_vs_median_frame", worstBlast / median, "ratio");
      wfbench::Report("props.explosions_frame_us", 1e6 * t.frameSeconds / static_cast<double>(frames.size()), "us");
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    wfbench::ShutGame();
  }
}
BENCHMARK(BM_RunThroughExplosives)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
