#include "bench/bench_game.h"

#include <box2d/box2d.h>

#include <string_view>

#include "app/bootstrap.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"

namespace wfbench {

void BootGame(const char* scene, const char* map, int frames) {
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

}  // namespace wfbench
