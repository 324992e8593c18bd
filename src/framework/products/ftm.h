// The in-game shop: placing an order charges the product's price and, once it is paid, pays every reward
// in order and says "Succeeded" on "Purchase_GameProduct"; an unpaid price says "Failed" and pays nothing.
#pragma once
#include <string_view>

#include "framework/products/product.h"

namespace Vorlo::FTM {

inline constexpr std::string_view gameProductMessageChannel = "Purchase_GameProduct";

void PlaceGameProductOrder(const Product& product);
// A product of the configured table; an index outside it is ignored.
void PlaceGameProductOrder(int productIndex);

}  // namespace Vorlo::FTM
