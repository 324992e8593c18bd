/*
 * Writes and tests the per-map unlock entries through one shared key builder, so both sides agree
 * on the key; while the store is closed an unlock is dropped and a query answers false.
 */
#include "framework/catalogue/vexo_save_manager.h"

#include "engine/core/kv_store.h"

namespace Vorlo {

std::string VexoSaveManager::UnlockKey(std::string_view kitID, int mapIndex) {
  return std::string(KitKey) + "|" + std::string(kitID) + "|" + std::to_string(mapIndex);
}

void VexoSaveManager::SetKits(std::string_view kitID, int mapIndex) {
  if (!engine::KeyValueStore::isOpen()) return;
  engine::KeyValueStore::SetInt(UnlockKey(kitID, mapIndex), 1);
}

bool VexoSaveManager::IsKitUnlock(std::string_view kitID, int mapIndex) {
  return engine::KeyValueStore::isOpen() && engine::KeyValueStore::HasKey(UnlockKey(kitID, mapIndex));
}

}  // namespace Vorlo
