/*
 * Reads and changes currency balances held in the settings store, with no copy of a balance kept
 * here. The public balance calls first run the one-time declaration of configured currencies, then
 * declare the requested currency with 0 if it is still missing. A change reads the balance, checks
 * the limits, stores the new value, announces it and reads it back to choose the return code. The
 * shared state is the first-use flag, which a process reset clears, and the source of defaults,
 * which it leaves alone.
 */
#include "framework/economy/wallet_manager.h"

#include <cstdint>
#include <limits>

#include "engine/core/engine.h"
#include "framework/messaging/message_queue.h"
#include "framework/settings/game_setting_manager.h"
#include "framework/settings/invariant_text.h"
#include "framework/utilities/supporter.h"

namespace Vorlo {
namespace {

using ReturnCode = DataTypes::ReturnCode;

bool& Initialized() {
  static bool initialized = false;
  return initialized;
}
// The source is wiring set by the configuration, not state: it outlives process resets.
std::function<WalletManager::CurrencyDefaults()>& Source() {
  static std::function<WalletManager::CurrencyDefaults()> source;
  return source;
}
[[maybe_unused]] const bool kResetRegistered =
    (engine::ProcessState::RegisterReset([] { Initialized() = false; }), true);

void EnsureDeclared(std::string_view currency) {
  if (!GameSettingManager::DoesWalletKeyExist(currency)) GameSettingManager::DeclareWalletKey(currency, 0);
}

std::string Announcement(std::string_view currency, char sign, int amount) {
  return std::string(currency) + " " + sign + InvariantText::FromInt(amount);
}

}  // namespace

std::function<WalletManager::CurrencyDefaults()> WalletManager::SetCurrencyDefaultsSource(
    std::function<CurrencyDefaults()> source) {
  // After the swap the parameter holds the previous source, which is what gets returned. A source
  // installed after the wallet's first use is not consulted until a process reset clears the flag.
  std::swap(Source(), source);
  return source;
}

void WalletManager::EnsureInitialized() {
  if (Initialized()) return;
  // Set before the source runs, so that a source which itself reads the wallet returns at the
  // check above instead of recursing.
  Initialized() = true;
  if (!Source()) return;
  for (const auto& [name, defaultValue] : Source()()) DeclareCurrency(name, defaultValue);
}

void WalletManager::DeclareCurrency(std::string_view name, int defaultValue) {
  if (defaultValue < 0 || Supporter::IsStrNull(name)) return;
  GameSettingManager::DeclareWalletKey(name, defaultValue);
}

int WalletManager::GetInWallet(std::string_view currency) {
  EnsureInitialized();
  EnsureDeclared(currency);
  return GameSettingManager::GetWalletValueInInt(currency, 0);
}

DataTypes::ReturnCode WalletManager::EarnToWallet(std::string_view currency, int earnings) {
  EnsureInitialized();
  if (earnings < 0) return ReturnCode::ERROR_WRONG_PARAMETER;
  EnsureDeclared(currency);
  int before = GetInWallet(currency);
  // A balance past the int range would wrap to a negative one: refuse instead.
  if (static_cast<int64_t>(before) + earnings > std::numeric_limits<int32_t>::max())
    return ReturnCode::ERROR_WRONG_PARAMETER;
  // From 2147483600, earning 47 reaches exactly 2147483647 and is accepted, while 48 has been
  // refused above.
  int expected = before + earnings;
  GameSettingManager::SetWalletKeyValueInInt(currency, expected);
  MessageQueue::PushMessage(kUpdateChannel, Announcement(currency, '+', earnings));
  return GetInWallet(currency) == expected ? ReturnCode::OK : ReturnCode::ERROR_UNKNOWN;
}

DataTypes::ReturnCode WalletManager::DeduceFromWallet(std::string_view currency, int deduction) {
  EnsureInitialized();
  if (deduction < 0) return ReturnCode::ERROR_WRONG_PARAMETER;
  EnsureDeclared(currency);
  int before = GetInWallet(currency);
  // A balance of 100 covers a deduction of 100 and leaves 0; 101 is refused. Past this check the
  // result lies between 0 and the old balance, so the subtraction cannot overflow.
  if (before < deduction) return ReturnCode::WARNING_NOT_SUFFICIENT;
  int expected = before - deduction;
  // Checked before the push, so a balance that was not stored is not announced.
  if (GameSettingManager::SetWalletKeyValueInInt(currency, expected) != ReturnCode::OK)
    return ReturnCode::ERROR_ACTION_UNDONE;
  MessageQueue::PushMessage(kUpdateChannel, Announcement(currency, '-', deduction));
  return GetInWallet(currency) == expected ? ReturnCode::OK : ReturnCode::ERROR_UNKNOWN;
}

}  // namespace Vorlo
