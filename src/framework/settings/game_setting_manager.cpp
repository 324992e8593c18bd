/*
 * Keeps text settings in one process-wide map and copies successful sets to the engine's key-value
 * store. The public per-category methods, stamped out by a macro, add their category name and call
 * the shared Declare, Exists, Set and Get helpers. Typed setters format the value as text first;
 * typed getters fetch the text and run it through a TextTo conversion. Persisted values are loaded
 * only while a key is being declared, so the store has to be open by then; later reads come from
 * memory alone.
 */
#include "framework/settings/game_setting_manager.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/kv_store.h"
#include "framework/settings/contemplator.h"
#include "framework/settings/invariant_text.h"
#include "framework/utilities/supporter.h"

namespace Vorlo {
namespace {

using ReturnCode = DataTypes::ReturnCode;
using Key = GameSettingManager::GameSettingKey;

std::unordered_map<Key, std::string, Key::Hash>& Settings() {
  static std::unordered_map<Key, std::string, Key::Hash> settings;
  return settings;
}
// The comma expression makes the registration run during static initialisation. A reset empties
// the map but leaves the key-value store alone, so keys have to be declared again afterwards and
// then pick up their persisted values.
[[maybe_unused]] const bool kResetRegistered =
    (engine::ProcessState::RegisterReset([] { Settings().clear(); }), true);

// No stored value can equal this (the store holds printable text written by Set).
constexpr std::string_view kReadBackSentinel = "\x01GSM\x02unset\x03";

// Joins the parts only when verbose logging is on, but the arguments are evaluated either way.
// Each part has to be something std::string::append takes, so callers turn numbers into text
// first.
template <class... P>
void Trace(const P&... parts) {
  if (Contemplator::VerboseEnabled()) {
    std::string line;
    (line.append(parts), ...);
    Contemplator::Verbose(LogArg(line), LogTypes::INFO);
  }
}

bool IsBlank(std::string_view category, std::string_view name) {
  return Supporter::IsStrNull(category) || Supporter::IsStrNull(name);
}

Key MakeKey(std::string_view category, std::string_view name) { return Key{std::string(category), std::string(name)}; }

// The persisted value, if an earlier launch (or an earlier set) left one.
void Load(const Key& key, std::string& value) {
  // With the store closed the default stays in place, and declaring the key again does not retry
  // the load, because a duplicate returns before reaching this function.
  if (!engine::KeyValueStore::isOpen()) return;
  std::string persisted = GameSettingManager::PersistedKey(key.category, key.name);
  if (engine::KeyValueStore::HasKey(persisted)) value = engine::KeyValueStore::GetString(persisted);
}

// Set does not pass this result on: its own OK means that the value in memory changed, not that it
// was persisted.
ReturnCode Save(const Key& key, const std::string& value) {
  if (!engine::KeyValueStore::isOpen()) return ReturnCode::WARNING_STORE_NOT_OPEN;
  std::string persisted = GameSettingManager::PersistedKey(key.category, key.name);
  engine::KeyValueStore::SetString(persisted, value);
  // The sentinel is the fallback for an absent entry, so a lost write compares unequal whatever
  // the value was. An empty fallback would let a lost empty value pass as written.
  if (engine::KeyValueStore::GetString(persisted, kReadBackSentinel) != value) {
    Contemplator::W("The setting", persisted, "did not read back as written; it may not persist.");
    return ReturnCode::WARNING_VALIDATION_FAILED;
  }
  return ReturnCode::OK;
}

ReturnCode DeclareInner(std::string_view category, std::string_view name, std::string_view value) {
  Trace("Declare Key (", category, ", ", name, ")");
  if (IsBlank(category, name)) return ReturnCode::ERROR_WRONG_PARAMETER;
  // try_emplace leaves an existing entry untouched: declaring a key with "5" after it was set to
  // "9" keeps "9".
  auto [it, inserted] = Settings().try_emplace(MakeKey(category, name), value);
  if (!inserted) return ReturnCode::WARNING_MULTIPLE_KEYS;
  // The default goes in first and is then overwritten in place if the store has an entry. The
  // default itself is not written to the store; only Set does that.
  Load(it->first, it->second);
  return ReturnCode::OK;
}

// Folds both refusals into one code, so callers cannot tell a blank name from a duplicate.
ReturnCode Declare(std::string_view category, std::string_view name, std::string_view value) {
  return DeclareInner(category, name, value) == ReturnCode::OK ? ReturnCode::OK : ReturnCode::ERROR_ACTION_UNDONE;
}

// Looks at the map only: a key persisted by an earlier launch but not yet declared in this one
// gives false.
bool Exists(std::string_view category, std::string_view name) {
  Trace("Check Game Setting Key (", category, ", ", name, ")");
  if (IsBlank(category, name)) return false;
  return Settings().contains(MakeKey(category, name));
}

ReturnCode Set(std::string_view category, std::string_view name, std::string_view value) {
  Trace("Set Game Setting key (", category, ", ", name, ") to ", value);
  if (IsBlank(category, name)) return ReturnCode::ERROR_WRONG_PARAMETER;
  auto it = Settings().find(MakeKey(category, name));
  // Setting never creates a key; an undeclared one is refused here, with a different code from a
  // blank one.
  if (it == Settings().end()) return ReturnCode::ERROR_ACTION_UNDONE;
  it->second = std::string(value);
  Save(it->first, it->second);
  return ReturnCode::OK;
}

// The fallback is for blank or undeclared keys only. A declared key returns a copy of its text,
// whatever that holds.
std::string Get(std::string_view category, std::string_view name, std::string_view fallback) {
  Trace("Get Game Setting key (", category, ", ", name, ")");
  if (IsBlank(category, name)) return std::string(fallback);
  auto it = Settings().find(MakeKey(category, name));
  return it == Settings().end() ? std::string(fallback) : it->second;
}

// Words that the matching conversion rejects, so an undeclared key ends at the caller's fallback
// just like unreadable text. A replacement must stay unparsable, or it would be returned as a real
// value.
constexpr std::string_view kIntMissing = "NotANumber";
constexpr std::string_view kBoolMissing = "NotABool";
constexpr std::string_view kFloatMissing = "NotAFloat";

// Reads a whole number or nothing. A key set through a float setter to 2 holds "2" and reads as 2
// here, but one set to 2.5 holds "2.5" and gives the fallback.
int GetInt(std::string_view category, std::string_view name, int fallback) {
  return GameSettingManager::TextToInt(Get(category, name, kIntMissing), fallback);
}
// Numbers do not count as bools: a key declared with the int 1 holds "1", which is not an accepted
// word, so the fallback comes back.
bool GetBool(std::string_view category, std::string_view name, bool fallback) {
  return GameSettingManager::TextToBool(Get(category, name, kBoolMissing), fallback);
}
float GetFloat(std::string_view category, std::string_view name, float fallback) {
  return GameSettingManager::TextToFloat(Get(category, name, kFloatMissing), fallback);
}

std::string BoolFallbackText(bool b) { return b ? "True" : "False"; }

}  // namespace

// Mixes the two string hashes in unsigned 32-bit arithmetic, where overflow wraps. The factor
// makes the order count: hashes 2 and 5 give 2 * 26 + 5 = 57, the reverse gives 132. On a
// collision the map still compares the full strings.
size_t GameSettingManager::GameSettingKey::Hash::operator()(const GameSettingKey& key) const {
  auto c = static_cast<uint32_t>(std::hash<std::string>{}(key.category));
  auto n = static_cast<uint32_t>(std::hash<std::string>{}(key.name));
  return static_cast<uint32_t>(c * 26u + n);
}

// "WalletKey" and "Coins" give "GSM_WalletKey_Coins". The format has to stay stable, or entries
// saved earlier would no longer be found. None of the four category names contains an underscore,
// so one inside a setting name cannot make two settings share an entry.
std::string GameSettingManager::PersistedKey(std::string_view category, std::string_view name) {
  std::string key(playerPrefKeyPrefix);
  key.append(category).append("_").append(name);
  return key;
}

std::string GameSettingManager::GetStringFromBool(bool value) { return value ? "true" : "false"; }

int GameSettingManager::TextToInt(std::string_view text, int fallback) {
  if (Supporter::IsStrNull(text)) {
    Trace("Null String found when converting with fallbacks = ", InvariantText::FromInt(fallback));
    return fallback;
  }
  // The entire text has to be one 32-bit integer: "42px", "4.0" and "2147483648" give the
  // fallback.
  if (auto v = InvariantText::ToInt32(text)) return *v;
  Trace("Unsuccessful Conversion from ", text, " To Int");
  return fallback;
}

bool GameSettingManager::TextToBool(std::string_view text, bool fallback) {
  if (Supporter::IsStrNull(text)) {
    Trace("Null String found when converting with fallbacks = ", BoolFallbackText(fallback));
    return fallback;
  }
  // Matched exactly and without trimming, unlike the numbers, so "TRUE", "1" and " true" all give
  // the fallback.
  static constexpr std::pair<std::string_view, bool> kWords[] = {
      {"on", true}, {"off", false}, {"true", true}, {"false", false},
      {"On", true}, {"Off", false}, {"True", true}, {"False", false}};
  for (auto& [word, value] : kWords)
    if (text == word) return value;
  Trace("Unsuccessful Conversion from ", text, " To Bool");
  return fallback;
}

float GameSettingManager::TextToFloat(std::string_view text, float fallback) {
  if (Supporter::IsStrNull(text)) {
    Trace("Null String found when converting with fallbacks = ", InvariantText::FromFloat(fallback));
    return fallback;
  }
  auto v = InvariantText::ToFloat(text);
  // Infinity passes through as a valid value; only NaN and unparsable text fall back.
  if (v && !std::isnan(*v)) return *v;
  Trace("Unsuccessful Conversion from ", text, " To Float");
  return fallback;
}

// The four categories share one implementation; the names differ as the callers know them.
#define WF_GSM_CATEGORY(Cat, DeclareFn, ExistsFn, SetFn, SetIntFn, SetFloatFn, SetBoolFn, GetFn, GetIntFn,          \
                        GetBoolFn, GetFloatFn)                                                                     \
  ReturnCode GameSettingManager::DeclareFn(std::string_view name, std::string_view defaultValue) {                \
    Trace("Declare " #Cat " Key ", name);                                                                          \
    return Declare(k##Cat##Category, name, defaultValue);                                                          \
  }                                                                                                                \
  ReturnCode GameSettingManager::DeclareFn(std::string_view name, const char* defaultValue) {                     \
    return DeclareFn(name, std::string_view(defaultValue ? defaultValue : ""));                                    \
  }                                                                                                                \
  ReturnCode GameSettingManager::DeclareFn(std::string_view name, bool defaultValue) {                            \
    return DeclareFn(name, std::string_view(GetStringFromBool(defaultValue)));                                     \
  }                                                                                                                \
  ReturnCode GameSettingManager::DeclareFn(std::string_view name, int defaultValue) {                             \
    return DeclareFn(name, std::string_view(InvariantText::FromInt(defaultValue)));                                \
  }                                                                                                                \
  bool GameSettingManager::ExistsFn(std::string_view name) { return Exists(k##Cat##Category, name); }             \
  ReturnCode GameSettingManager::SetFn(std::string_view name, std::string_view value) {                           \
    return Set(k##Cat##Category, name, value);                                                                     \
  }                                                                                                                \
  ReturnCode GameSettingManager::SetIntFn(std::string_view name, int value) {                                     \
    return Set(k##Cat##Category, name, InvariantText::FromInt(value));                                             \
  }                                                                                                                \
  ReturnCode GameSettingManager::SetFloatFn(std::string_view name, float value) {                                 \
    return Set(k##Cat##Category, name, InvariantText::FromFloat(value));                                           \
  }                                                                                                                \
  ReturnCode GameSettingManager::SetBoolFn(std::string_view name, bool value) {                                   \
    return Set(k##Cat##Category, name, GetStringFromBool(value));                                                  \
  }                                                                                                                \
  std::string GameSettingManager::GetFn(std::string_view name, std::string_view fallback) {                       \
    return Get(k##Cat##Category, name, fallback);                                                                  \
  }                                                                                                                \
  int GameSettingManager::GetIntFn(std::string_view name, int fallback) {                                         \
    return GetInt(k##Cat##Category, name, fallback);                                                               \
  }                                                                                                                \
  bool GameSettingManager::GetBoolFn(std::string_view name, bool fallback) {                                      \
    return GetBool(k##Cat##Category, name, fallback);                                                              \
  }                                                                                                                \
  float GameSettingManager::GetFloatFn(std::string_view name, float fallback) {                                   \
    return GetFloat(k##Cat##Category, name, fallback);                                                             \
  }

// The first argument is pasted into a constant's name, so Inventory needs kInventoryCategory. Name
// order matters: float precedes bool among the setters but follows it among the getters, and
// swapping them yields definitions the header does not declare. The const char* overload is needed
// because a string literal would otherwise convert to bool in preference to string_view; it turns
// a null pointer into empty text.
WF_GSM_CATEGORY(Inventory, DeclareInventoryKey, DoesInventoryKeyExist, SetInventoryValue, SetInventoryValueInInt,
                SetInventoryValueInFloat, SetInventoryValueInBool, GetInventoryValue, GetInventoryValueInInt,
                GetInventoryValueInBool, GetInventoryValueInFloat)
WF_GSM_CATEGORY(Wallet, DeclareWalletKey, DoesWalletKeyExist, SetWalletKeyValue, SetWalletKeyValueInInt,
                SetWalletKeyValueInFloat, SetWalletValueInBool, GetWalletValue, GetWalletValueInInt,
                GetWalletValueInBool, GetWalletValueInFloat)
WF_GSM_CATEGORY(Setting, DeclareSettingKey, DoesSettingKeyExist, SetSettingKeyValue, SetSettingKeyInInt,
                SetSettingKeyInFloat, SetSettingValueInBool, GetSettingValue, GetSettingValueInInt,
                GetSettingKeyInBool, GetSettingKeyInFloat)
WF_GSM_CATEGORY(Log, DeclareLogKey, DoesLogKeyExist, SetLogKeyValue, SetLogKeyInInt, SetLogKeyInFloat,
                SetLogKeyInBool, GetLogValue, GetLogValueInInt, GetLogKeyInBool, GetLogKeyInFloat)
#undef WF_GSM_CATEGORY

}  // namespace Vorlo
