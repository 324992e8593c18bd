// Currency balances (32-bit ints) kept as wallet keys of the settings store, so the balance of "gold"
// persists as GSM_WalletKey_gold. Every change is announced on "WalletUpdateNotificationChannel" as
// "gold +250" or "gold -100".
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/settings/data_types.h"

namespace Vorlo {

class WalletManager {
 public:
  using ReturnCode = DataTypes::ReturnCode;
  static constexpr std::string_view kUpdateChannel = "WalletUpdateNotificationChannel";

  // The balance; an unknown currency is declared with 0 first.
  static int GetInWallet(std::string_view currency);
  // 412 for negative earnings, or for earnings that would take the balance past the int range
  // (nothing changes then). 499 if the balance does not read back as expected.
  static ReturnCode EarnToWallet(std::string_view currency, int earnings);
  // 412 for a negative deduction; 312 when the balance is smaller (nothing changes, nothing is pushed);
  // 409 when the new balance could not be stored. Deducting 0 succeeds and still announces.
  static ReturnCode DeduceFromWallet(std::string_view currency, int deduction);

  // Configured currencies and their default balances, declared at the wallet's first use. The
  // configuration installs its source here; without one no currency is declared ahead of use, and
  // every currency starts from 0 (or from its stored balance). Returns the source it replaces, so a
  // caller that swaps in its own can put the installed one back.
  using CurrencyDefaults = std::vector<std::pair<std::string, int>>;
  static std::function<CurrencyDefaults()> SetCurrencyDefaultsSource(std::function<CurrencyDefaults()> source);

 private:
  static void EnsureInitialized();
  static void DeclareCurrency(std::string_view name, int defaultValue);
};

}  // namespace Vorlo
