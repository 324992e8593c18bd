// The persistent settings store: named string values in four categories, mirrored into the engine's
// key-value store under "GSM_" + category + "_" + name. A key must be declared (with a default) before it
// can be set or read; declaring picks up a value persisted by an earlier launch. Values are text: bools as
// "true"/"false", ints as plain decimal, floats in invariant form.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "framework/settings/data_types.h"

namespace Vorlo {

class GameSettingManager {
 public:
  using ReturnCode = DataTypes::ReturnCode;

  // Key of the in-memory map: exact, case-sensitive category and name.
  struct GameSettingKey {
    std::string category;
    std::string name;
    bool operator==(const GameSettingKey&) const = default;
    struct Hash {
      size_t operator()(const GameSettingKey& key) const;
    };
  };

  static constexpr std::string_view playerPrefKeyPrefix = "GSM_";
  static constexpr std::string_view kInventoryCategory = "InventoryKey";
  static constexpr std::string_view kWalletCategory = "WalletKey";
  static constexpr std::string_view kSettingCategory = "SettingKey";
  static constexpr std::string_view kLogCategory = "LogKey";

  // "GSM_" + category + "_" + name: the key-value store entry of a setting.
  static std::string PersistedKey(std::string_view category, std::string_view name);
  static std::string GetStringFromBool(bool value);

  // Inventory ("InventoryKey"): ownership flags.
  static ReturnCode DeclareInventoryKey(std::string_view name, std::string_view defaultValue);
  static ReturnCode DeclareInventoryKey(std::string_view name, const char* defaultValue);
  static ReturnCode DeclareInventoryKey(std::string_view name, bool defaultValue);
  static ReturnCode DeclareInventoryKey(std::string_view name, int defaultValue);
  static bool DoesInventoryKeyExist(std::string_view name);
  static ReturnCode SetInventoryValue(std::string_view name, std::string_view value);
  static ReturnCode SetInventoryValueInInt(std::string_view name, int value);
  static ReturnCode SetInventoryValueInFloat(std::string_view name, float value);
  static ReturnCode SetInventoryValueInBool(std::string_view name, bool value);
  static std::string GetInventoryValue(std::string_view name, std::string_view fallback);
  static int GetInventoryValueInInt(std::string_view name, int fallback);
  static bool GetInventoryValueInBool(std::string_view name, bool fallback);
  static float GetInventoryValueInFloat(std::string_view name, float fallback);

  // Wallet ("WalletKey"): currency balances.
  static ReturnCode DeclareWalletKey(std::string_view name, std::string_view defaultValue);
  static ReturnCode DeclareWalletKey(std::string_view name, const char* defaultValue);
  static ReturnCode DeclareWalletKey(std::string_view name, bool defaultValue);
  static ReturnCode DeclareWalletKey(std::string_view name, int defaultValue);
  static bool DoesWalletKeyExist(std::string_view name);
  static ReturnCode SetWalletKeyValue(std::string_view name, std::string_view value);
  static ReturnCode SetWalletKeyValueInInt(std::string_view name, int value);
  static ReturnCode SetWalletKeyValueInFloat(std::string_view name, float value);
  static ReturnCode SetWalletValueInBool(std::string_view name, bool value);
  static std::string GetWalletValue(std::string_view name, std::string_view fallback);
  static int GetWalletValueInInt(std::string_view name, int fallback);
  static bool GetWalletValueInBool(std::string_view name, bool fallback);
  static float GetWalletValueInFloat(std::string_view name, float fallback);

  // Setting ("SettingKey"): chosen items, audio switches, best scores.
  static ReturnCode DeclareSettingKey(std::string_view name, std::string_view defaultValue);
  static ReturnCode DeclareSettingKey(std::string_view name, const char* defaultValue);
  static ReturnCode DeclareSettingKey(std::string_view name, bool defaultValue);
  static ReturnCode DeclareSettingKey(std::string_view name, int defaultValue);
  static bool DoesSettingKeyExist(std::string_view name);
  static ReturnCode SetSettingKeyValue(std::string_view name, std::string_view value);
  static ReturnCode SetSettingKeyInInt(std::string_view name, int value);
  static ReturnCode SetSettingKeyInFloat(std::string_view name, float value);
  static ReturnCode SetSettingValueInBool(std::string_view name, bool value);
  static std::string GetSettingValue(std::string_view name, std::string_view fallback);
  static int GetSettingValueInInt(std::string_view name, int fallback);
  static bool GetSettingKeyInBool(std::string_view name, bool fallback);
  static float GetSettingKeyInFloat(std::string_view name, float fallback);

  // Log ("LogKey"): usage counters and time stamps.
  static ReturnCode DeclareLogKey(std::string_view name, std::string_view defaultValue);
  static ReturnCode DeclareLogKey(std::string_view name, const char* defaultValue);
  static ReturnCode DeclareLogKey(std::string_view name, bool defaultValue);
  static ReturnCode DeclareLogKey(std::string_view name, int defaultValue);
  static bool DoesLogKeyExist(std::string_view name);
  static ReturnCode SetLogKeyValue(std::string_view name, std::string_view value);
  static ReturnCode SetLogKeyInInt(std::string_view name, int value);
  static ReturnCode SetLogKeyInFloat(std::string_view name, float value);
  static ReturnCode SetLogKeyInBool(std::string_view name, bool value);
  static std::string GetLogValue(std::string_view name, std::string_view fallback);
  static int GetLogValueInInt(std::string_view name, int fallback);
  static bool GetLogKeyInBool(std::string_view name, bool fallback);
  static float GetLogKeyInFloat(std::string_view name, float fallback);

  // Conversions of stored text, with the caller's fallback for blank or unconvertible text.
  // Ints: white space around and one sign allowed. Bools: "on", "off", "true", "false", "On", "Off",
  // "True", "False" exactly. Floats: invariant decimal; NaN gives the fallback.
  static int TextToInt(std::string_view text, int fallback);
  static bool TextToBool(std::string_view text, bool fallback);
  static float TextToFloat(std::string_view text, float fallback);
};

}  // namespace Vorlo
