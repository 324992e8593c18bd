// Loads the run's map: destroys the previous one, instantiates "Environment/Maps/" + id under the run's
// lab, hands the camera the map's limits (the markers under "Block") and shows the map's best score.
#pragma once
#include <string>

namespace engine {
class GameObject;
}
namespace Vorlo {
class ItemListReader;
}

namespace Wreckfall::Environment {

class MapManager {
 public:
  static constexpr const char* rootPath = "Environment/Maps";

  // True when a map was loaded.
  static bool UpdateMap();
  static engine::GameObject* currentMap();
  static const std::string& currentMapID();
  static bool isDemoMap();
  static Vorlo::ItemListReader& itemListReader();

 private:
  static void SetLimitMapPosition();
};

}  // namespace Wreckfall::Environment
