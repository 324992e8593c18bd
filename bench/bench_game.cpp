/*
 * Boots and shuts down the game around a benchmark, and times the frames of a run in progress. The
 * timing loop holds the vehicle weakly and looks the physics world up again after each frame,
 * since a frame can do away with either. Shutting down also removes the log sink that booting
 * installed, so the two calls belong in pairs.
 */
#include "bench/bench_game.h"

#include <box2d/box2d.h>

#include <chrono>
#include <string_view>

#include "app/bootstrap.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"

namespace wfbench {

void BootGame(const char* scene, const char* map, int frames) {
  // Set before the boot so that the boot's own messages are silenced too.
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  wreckfall::app::BootOptions o;
  o.headless = true;
  o.inMemoryStore = true;
  wreckfall::app::BootGame(o);
  if (map) Wreckfall::Environment::MapManager::itemListReader().SetActiveID(map);
  engine::SceneManager::LoadScene(scene);
  engine::Engine::Get().RunFrames(frames);
}

void ShutGame() {
  wreckfall::app::ShutdownGame();
  engine::Log::SetSink(nullptr);
}

b2World* WorldOfTheRun() {
  auto* v = Wreckfall::Character::VehicleManager::currentVechicle();
  if (!v) return nullptr;
  auto* rb = v->gameObject()->GetComponentInChildren<engine::Rigidbody2D>();
  return rb && rb->body() ? rb->body()->GetWorld() : nullptr;
}

RunTiming TimeRun(double maxSeconds, const std::function<void(double)>& afterFrame) {
  using Clock = std::chrono::steady_clock;
  RunTiming t;
  auto* v = Wreckfall::Character::VehicleManager::currentVechicle();
  engine::Weak<engine::GameObject> vehicle(v ? v->gameObject() : nullptr);
  // The run counts as over once the vehicle's destruction is requested, even if the weak handle
  // still yields the object.
  auto going = [&] {
    engine::GameObject* g = vehicle.get();
    return g && !g->destroyRequested() && WorldOfTheRun();
  };
  engine::Engine& e = engine::Engine::Get();
  const double start = engine::Time::realtimeSinceStartup();
  while (going() && engine::Time::realtimeSinceStartup() - start < maxSeconds) {
    const float fixedBefore = engine::Time::fixedTime();
    auto t0 = Clock::now();
    e.RunFrame();
    const double frame = std::chrono::duration<double>(Clock::now() - t0).count();
    // The frame that ends the run is left out of the totals, and past this check WorldOfTheRun()
    // below is not null.
    if (!going()) break;  // the run completed in this frame
    t.frameSeconds += frame;
    ++t.frames;
    // fixedTime moves only when the frame stepped the physics; other frames add to frameSeconds
    // alone. Box2D gives its profile in milliseconds, so a step of 2.5 adds 0.0025 s.
    if (engine::Time::fixedTime() != fixedBefore) {
      t.stepSeconds += WorldOfTheRun()->GetProfile().step / 1000.0;
      ++t.steps;
    }
    if (afterFrame) afterFrame(frame);
  }
  return t;
}

}  // namespace wfbench
