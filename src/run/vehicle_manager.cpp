/*
 * Holds the current vehicle and the reader of the vehicle list in one state object that a process
 * reset empties. UpdateVehicle destroys the old vehicle, settles on an id, loads that template,
 * instantiates it under the lab and positions it by the start points of vehicle and map. The old
 * vehicle is let go first, so a failure further on leaves no current vehicle.
 */
#include "run/vehicle_manager.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/settings/contemplator.h"
#include "framework/utilities/supporter.h"
#include "run/dismount_lab.h"
#include "run/dismount_manager.h"
#include "run/vehicle.h"

namespace Wreckfall::Character {
namespace {
struct VehicleState {
  engine::Weak<Vehicle> current;
  std::unique_ptr<Vorlo::ItemListReader> reader;
};
VehicleState& State() {
  static VehicleState s;
  // The static initialiser runs once, so the reset is registered on the first call and not again
  // on later ones.
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = VehicleState{}; }), true);
  (void)registered;
  return s;
}
engine::GameObject* FindStartPoint(engine::GameObject* root) {
  if (!root) return nullptr;
  // The root itself may be the start point; otherwise its children are searched.
  return root->name() == "GroundStartPoint" ? root : root->FindChild("GroundStartPoint", true);
}
}  // namespace

Vehicle* VehicleManager::currentVechicle() {
  // A vehicle that is still reachable but already marked for destruction, itself or through its
  // object, counts as none.
  Vehicle* v = State().current.get();
  return v && !v->destroyRequested() && !v->gameObject()->destroyRequested() ? v : nullptr;
}

Vorlo::ItemListReader& VehicleManager::itemListReader() {
  VehicleState& s = State();
  // Built on first use, and once more on the first use after a reset has dropped it.
  if (!s.reader)
    s.reader = std::make_unique<Vorlo::ItemListReader>("Configs/Character.VehicleList", "WF_Vehicle_",
                                                       "WF_VehicleManager_activeVehicleID", "default");
  return *s.reader;
}

void VehicleManager::UpdateVehicle() {
  VehicleState& s = State();
  if (Vehicle* old = s.current.get()) engine::Destroy(old->gameObject());
  s.current.reset();
  std::string id = itemListReader().GetActiveID();
  auto* manager = Game::DismountManager::instance();
  // A valid demo vehicle takes precedence over the active id from the list.
  if (manager && itemListReader().IsAValidID(manager->demoVehicle)) id = manager->demoVehicle;
  if (Vorlo::Supporter::IsStrNull(id)) {
    Vorlo::Contemplator::W("Vehicle '" + id + "'could not be found. LoadVehicle aborted.");
    return;
  }
  std::string path = std::string(rootPath) + "/" + id;
  const engine::Template* t = engine::Templates::Load(path);
  if (!t) {
    Vorlo::Contemplator::E("Couldn't load resources path " + path);
    return;
  }
  // Comes after the template has loaded, so an id that cannot be loaded is not made the active
  // one.
  itemListReader().SetActiveIDIfOwned(id);
  engine::GameObject* g = engine::Instantiate(*t, engine::Vec3(0, 0, 0), 0, Game::DismountLab::GetDismountLab());
  if (!g) return;
  s.current = g->GetComponent<Vehicle>();
  engine::GameObject* v = FindStartPoint(g);
  engine::GameObject* m = FindStartPoint(Environment::MapManager::currentMap());
  // If either start point is missing, the vehicle stays where it was instantiated. With the map's
  // root at the origin, a map point at (4, 2) and a vehicle point at (1, 1) place the vehicle at
  // (3, 1).
  if (v && m) {
    engine::Vec3 mapRoot = Environment::MapManager::currentMap()->transform().position();
    g->transform().SetPosition(m->transform().position() + mapRoot - v->transform().position());
  }
}

}  // namespace Wreckfall::Character
