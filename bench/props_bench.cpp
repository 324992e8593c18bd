// Props in the standard run (test_plain, the default vehicle, a full push), simulated headless on the virtual
// clock: a frame with ten guns firing against the bare Box2D step of the same world, a frame with twenty
// live bullets against the same frame with none, and what a pooled shot allocates once the pool is warm.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "app/bootstrap.h"
#include "bench/alloc_counter.h"
#include "bench/bench_game.h"
#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "props/guns/weapon_auto_atk.h"
#include "props/pool_manager.h"
#include "props/prop_base.h"
#include "run/dismount_manager.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "ui/popup_prop_select.h"
#include "ui/ui_game_play_manager.h"


namespace {

using Clock = std::chrono::steady_clock;
using Wreckfall::PoolManager;

// Ten guns along the landing stretch of test_plain, where the figure comes down and rests.
void PlaceTenGuns() {
  auto* popup = Wreckfall::UI::PopupPropSelect::instance();
  const char* ids[] = {"PistolGun", "RevolverGun", "Ak47M", "MachineGun", "Cannon",
                       "PistolGun", "RevolverGun", "Ak47M", "MachineGun"};
  for (int i = 0; i < 9; ++i) popup->PlaceProp(ids[i], {127.5f + i * 2.0f, ids[i] == std::string("MachineGun") ? -69.28f : -69.38f});
  popup->PlaceProp("CeilingTurret", {136, -64.5f});
}

void BM_TenGunsStandardRun(benchmark::State& state) {
  for (auto _ : state) {
    wfbench::BootGame("PlayingScene", "test_plain");
    auto* hud = Wreckfall::UI::UIGamePlayManager::instance();
    if (!wfbench::WorldOfTheRun() || !hud) {
      state.SkipWithError("no run in PlayingScene");
      wfbench::ShutGame();
      return;
    }
    PlaceTenGuns();
    engine::Engine& e = engine::Engine::Get();
    e.RunFrames(1);
    hud->PushWith(1.0f);
    const int shots0 = Wreckfall::Environment::Obstacles::WeaponAutoAtk::shotsFired();
    auto wall0 = Clock::now();
    const wfbench::RunTiming t = wfbench::TimeRun(60.0);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - wall0).count());
    if (t.steps > 0) {
      wfbench::Report("props.ten_guns_frame_vs_bare_step", t.frameSeconds / t.stepSeconds, "ratio");
      wfbench::Report("props.ten_guns_frame_us", 1e6 * t.frameSeconds / t.steps, "us");
    }
    state.counters["shots"] = Wreckfall::Environment::Obstacles::WeaponAutoAtk::shotsFired() - shots0;
    wfbench::ShutGame();
  }
}
BENCHMARK(BM_TenGunsStandardRun)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Bullets flying through empty sky above the map, each woken again as soon as its life ends.
struct Flock {
  std::vector<engine::GameObject*> live;
  void Keep(int count) {
    const engine::Template* t = PoolManager::instance()->GetPrefabs(PoolManager::PrefabName::PistolGunBullet);
    for (auto& b : live)
      if (!b->activeSelf()) b = nullptr;
    std::erase(live, nullptr);
    while (static_cast<int>(live.size()) < count) {
      engine::GameObject* b = PoolManager::Spawn(t);
      float lane = static_cast<float>(live.size());
      b->transform().SetPositionAndRotation(engine::Vec3(10, 40 + lane, 0), 0);
      b->SetActive(true);
      b->GetComponent<engine::Rigidbody2D>()->SetVelocity({20, 0});
      live.push_back(b);
    }
  }
};

// Frame time of the first seconds of a standard run's flight, with that many bullets kept alive.
double FlightFrames(int bullets) {
  wfbench::BootGame("PlayingScene", "test_plain");
  Flock flock;
  if (bullets) {
    flock.Keep(bullets);  // warm the pool before the push
    engine::Engine::Get().RunFrames(1);
  }
  Wreckfall::UI::UIGamePlayManager::instance()->PushWith(1.0f);
  engine::Engine& e = engine::Engine::Get();
  double total = 0;
  const int frames = 4 * 90;
  for (int i = 0; i < frames; ++i) {
    if (bullets) flock.Keep(bullets);
    auto t0 = Clock::now();
    e.RunFrame();
    total += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  wfbench::ShutGame();
  return total / frames;
}

// The same flight (same seed) with twenty bullets in the sky and with none.
void BM_Bullets20VsNone(benchmark::State& state) {
  double none = 0, twenty = 0;
  for (auto _ : state) {
    none += FlightFrames(0);
    twenty += FlightFrames(20);
  }
  if (none > 0) wfbench::Report("props.bullets20_vs_none", twenty / none, "ratio");
}
BENCHMARK(BM_Bullets20VsNone)->Iterations(5)->Unit(benchmark::kMillisecond);

// One shot's pool round trip as a gun and its bullet make it: pop, place, wake and send the bullet, let
// it fly a frame, hand it back. Only the shot and the hand-back are counted, not the frames between.
void BM_PooledShotAllocations(benchmark::State& state) {
  wfbench::BootGame("PlayingScene", "test_plain");
  const engine::Template* t = PoolManager::instance()->GetPrefabs(PoolManager::PrefabName::PistolGunBullet);
  engine::Engine& e = engine::Engine::Get();
  long long counted = 0;
  auto roundTrip = [&] {
    long long before = wfbench::Allocations();
    engine::GameObject* b = PoolManager::Spawn(t);
    b->transform().SetPositionAndRotation(engine::Vec3(10, 40, 0), 0);
    b->SetActive(true);
    b->GetComponent<engine::Rigidbody2D>()->SetVelocity({20, 0});
    counted += wfbench::Allocations() - before;
    e.RunFrame();
    before = wfbench::Allocations();
    PoolManager::Despawn(b, false);
    counted += wfbench::Allocations() - before;
    e.RunFrame();
  };
  for (int i = 0; i < 50; ++i) roundTrip();  // warm-up: the pool, the engine's lists, the world's trees
  counted = 0;
  long long shots = 0;
  for (auto _ : state) {
    roundTrip();
    ++shots;
  }
  wfbench::Report("props.allocs_per_pooled_shot", static_cast<double>(counted) / shots, "allocs");
  wfbench::ShutGame();
}
BENCHMARK(BM_PooledShotAllocations)->Iterations(1000);

}  // namespace
