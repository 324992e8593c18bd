// What a store product gives: an inventory key, or an amount of a game currency.
#pragma once
#include <string>
#include <string_view>

namespace Vorlo::FTM {

class Reward {
 public:
  virtual ~Reward() = default;
  virtual void PayReward() const = 0;
  virtual std::string GetInfo() const = 0;
};

class InventoryKeyReward : public Reward {
 public:
  explicit InventoryKeyReward(std::string_view inventoryKey) : inventoryKey(inventoryKey) {}
  const std::string inventoryKey;

  // Earned and announced to the public.
  void PayReward() const override;
  // "InventoryKey 'WF_Skin_knight'"
  std::string GetInfo() const override;
};

class GameCurrencyReward : public Reward {
 public:
  GameCurrencyReward(std::string_view currencyName, int value) : currency_name(currencyName), value(value) {}
  const std::string currency_name;
  const int value;

  void PayReward() const override;
  // "5 gold"
  std::string GetInfo() const override;
};

}  // namespace Vorlo::FTM
