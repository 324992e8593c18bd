// Loads the chosen kit ("Characters/Kits/" + id) under the run's lab and attaches it to the body.
#pragma once
#include <optional>
#include <string>

namespace Vorlo {
class ItemListReader;
}
namespace engine {
class GameObject;
}

namespace Wreckfall::Character {

class Kit;

class KitManager {
 public:
  static constexpr const char* rootPath = "Characters/Kits";
  static Vorlo::ItemListReader& itemListReader();
  // Absent id: the kit selected in the kit popup. True when a kit was loaded.
  static bool LoadKit(std::optional<std::string> id);
  static void ReAttach();
  static Kit* currentKit();
  static engine::GameObject* currentKitGameObject();
  static const std::string& currentKitID();
};

}  // namespace Wreckfall::Character
