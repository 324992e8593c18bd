/*
 * Earns a fixed list of inventory keys, each built as prefix plus item ID, so the map "map001" is
 * earned as "WF_Map_map001".
 */
#include "framework/economy/game_starter.h"

#include <string>

#include "framework/economy/inventory_manager.h"
#include "framework/settings/contemplator.h"

namespace Vorlo {

void GameStarter::DistributeStarterInventoryItem() {
  Contemplator::I("Distributing the starter pack for users...");
  auto earn = [](std::string_view prefix, std::string_view id) {
    InventoryManager::EarnInventoryKey(std::string(prefix) + std::string(id), true);
  };
  earn(InventoryKeyPrefix::kSkin, "default");
  earn(InventoryKeyPrefix::kVehicle, "default");
  for (const char* map : {"map001", "map002", "map003", "map004"}) earn(InventoryKeyPrefix::kMap, map);
  // Here "none" is an item ID like the others, earned as "WF_Kit_none".
  earn(InventoryKeyPrefix::kKit, "none");
}

}  // namespace Vorlo
