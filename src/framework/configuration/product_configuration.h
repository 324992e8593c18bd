// Currency defaults and the table of game products, read once at first use from "currency_default_values"
// (XML: one element per currency holding its default balance) and "game_products" (CSV).
//
// The table's header names each column's role by its first character: "p" + "rv" or a currency (the price,
// in rewarded videos or in that currency), "r" + "inventory_key" or a currency (a reward); other columns are
// ignored. Every currency named in a price or reward column is a currency of the game. A row becomes a
// product when it has a valid price (a whole number > 0; a later one replaces an earlier one) and at least
// one valid reward. Cells are trimmed and lower-cased, except inventory keys, which keep their case.
//
// The wallet takes its configured currencies from here.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "framework/products/product.h"

namespace Vorlo::Configuration {

class ProductConfiguration {
 public:
  // (currency, default balance >= 0), in the order the table's header names them.
  static const std::vector<std::pair<std::string, int>>& currencies();
  static const std::vector<FTM::Product>& gameProducts();
  // Makes the wallet declare these currencies at its first use. Done once at start-up; call again after
  // anything replaced the wallet's source.
  static void ConnectWallet();
};

}  // namespace Vorlo::Configuration
