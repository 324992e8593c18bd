/*
 * Pays each kind of reward through its own economy manager, inventory keys through
 * InventoryManager and currency through WalletManager, and words both for display; PayReward gives
 * its caller no result.
 */
#include "framework/products/reward.h"

#include "framework/economy/inventory_manager.h"
#include "framework/economy/wallet_manager.h"

namespace Vorlo::FTM {

void InventoryKeyReward::PayReward() const { InventoryManager::EarnInventoryKey(inventoryKey, true); }

std::string InventoryKeyReward::GetInfo() const { return "InventoryKey '" + inventoryKey + "'"; }

void GameCurrencyReward::PayReward() const { WalletManager::EarnToWallet(currency_name, value); }

std::string GameCurrencyReward::GetInfo() const { return std::to_string(value) + " " + currency_name; }

}  // namespace Vorlo::FTM
