// A store product: one price and its rewards, in the order they are paid. Immutable once built.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "framework/products/price.h"
#include "framework/products/reward.h"

namespace Vorlo::FTM {

class Product {
 public:
  Product(std::shared_ptr<const Price> price, std::vector<std::shared_ptr<const Reward>> rewards)
      : price(std::move(price)), rewards(std::move(rewards)) {}

  const std::shared_ptr<const Price> price;
  const std::vector<std::shared_ptr<const Reward>> rewards;

  std::vector<std::shared_ptr<const InventoryKeyReward>> FilterInventoryReward() const;
  std::vector<std::shared_ptr<const GameCurrencyReward>> FilterGameCurrencyReward() const;
  // Those of one currency; none for a blank name.
  std::vector<std::shared_ptr<const GameCurrencyReward>> FilterGameCurrencyReward(std::string_view currency) const;
};

}  // namespace Vorlo::FTM
