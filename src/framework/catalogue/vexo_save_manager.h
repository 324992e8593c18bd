// Kits unlocked for one map only: an integer entry "KitKey|<kit ID>|<map index>" of the platform key-value
// store (not of the settings store). Only the entry's presence matters; a kit is never locked again.
#pragma once
#include <string>
#include <string_view>

namespace Vorlo {

class VexoSaveManager {
 public:
  static constexpr std::string_view KitKey = "KitKey";

  static void SetKits(std::string_view kitID, int mapIndex);
  static bool IsKitUnlock(std::string_view kitID, int mapIndex);
  // The store entry of a per-map unlock.
  static std::string UnlockKey(std::string_view kitID, int mapIndex);
};

}  // namespace Vorlo
