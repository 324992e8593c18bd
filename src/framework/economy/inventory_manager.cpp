/*
 * Keeps item ownership as boolean inventory keys in the settings store, declaring a key as false
 * before reading or writing it, and pushes the key itself as the message when it turns from not
 * owned to owned.
 */
#include "framework/economy/inventory_manager.h"

#include "framework/messaging/message_queue.h"
#include "framework/settings/game_setting_manager.h"

namespace Vorlo {
namespace {

void EnsureDeclared(std::string_view key) {
  if (!GameSettingManager::DoesInventoryKeyExist(key)) GameSettingManager::DeclareInventoryKey(key, false);
}

}  // namespace

DataTypes::ReturnCode InventoryManager::EarnInventoryKey(std::string_view key, bool announceThePublic) {
  EnsureDeclared(key);
  // Read before the write below, because afterwards new and already owned items look the same.
  bool ownedBefore = GameSettingManager::GetInventoryValueInBool(key, false);
  GameSettingManager::SetInventoryValueInBool(key, true);
  if (!ownedBefore) {
    MessageQueue::PushMessage(kPrivateChannel, key);
    if (announceThePublic) MessageQueue::PushMessage(kNotificationChannel, key);
  }
  return DataTypes::ReturnCode::OK;
}

bool InventoryManager::Owns(std::string_view key) {
  EnsureDeclared(key);
  return GameSettingManager::GetInventoryValueInBool(key, false);
}

}  // namespace Vorlo
