// Grants the starter pack at every game start, before the first scene. Earning is idempotent, so only
// the first launch on a device changes anything.
#pragma once
#include <string_view>

#include "engine/core/component.h"

namespace Vorlo {

// Inventory-key prefixes of the item catalogues: an item's key is prefix + item ID.
namespace InventoryKeyPrefix {
inline constexpr std::string_view kSkin = "WF_Skin_";
inline constexpr std::string_view kVehicle = "WF_Vehicle_";
inline constexpr std::string_view kKit = "WF_Kit_";
inline constexpr std::string_view kMap = "WF_Map_";
inline constexpr std::string_view kProp = "WF_Prop_";
}  // namespace InventoryKeyPrefix

class GameStarter : public engine::Component {
 public:
  // Skin "default", vehicle "default", maps "map001" to "map004", kit "none", each announced publicly.
  // Called once by the application's start-up.
  static void DistributeStarterInventoryItem();
};

}  // namespace Vorlo
