/*
 * Sorts a product's mixed reward list by run-time type and hands back only the matching ones,
 * still in the order they are paid. The results share ownership with the product. A null entry
 * fails the cast and is left out.
 */
#include "framework/products/product.h"

#include "framework/utilities/supporter.h"

namespace Vorlo::FTM {

std::vector<std::shared_ptr<const InventoryKeyReward>> Product::FilterInventoryReward() const {
  std::vector<std::shared_ptr<const InventoryKeyReward>> out;
  for (const auto& r : rewards)
    if (auto k = std::dynamic_pointer_cast<const InventoryKeyReward>(r)) out.push_back(std::move(k));
  return out;
}

std::vector<std::shared_ptr<const GameCurrencyReward>> Product::FilterGameCurrencyReward() const {
  std::vector<std::shared_ptr<const GameCurrencyReward>> out;
  for (const auto& r : rewards)
    if (auto c = std::dynamic_pointer_cast<const GameCurrencyReward>(r)) out.push_back(std::move(c));
  return out;
}

std::vector<std::shared_ptr<const GameCurrencyReward>> Product::FilterGameCurrencyReward(
    std::string_view currency) const {
  std::vector<std::shared_ptr<const GameCurrencyReward>> out;
  if (Supporter::IsStrNull(currency)) return out;
  // The list walked here is a temporary that lives until the loop ends, so its pointers can be
  // moved out.
  for (auto& c : FilterGameCurrencyReward())
    if (c->currency_name == currency) out.push_back(std::move(c));
  return out;
}

}  // namespace Vorlo::FTM
