// Loads the run's vehicle (with its posed figure) under the lab and stands it on the map's start point.
#pragma once
#include <string>

namespace Vorlo {
class ItemListReader;
}

namespace Wreckfall::Character {

class Vehicle;

class VehicleManager {
 public:
  static constexpr const char* rootPath = "Characters/Vehicles";
  static Vehicle* currentVechicle();
  static Vorlo::ItemListReader& itemListReader();
  static void UpdateVehicle();
};

}  // namespace Wreckfall::Character
