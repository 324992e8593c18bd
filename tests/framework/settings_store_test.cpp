/*
 * Checks a settings layer that keeps values as text in a persistent key-value store, divided into
 * four categories with separate names. A key must be declared before it can be written or read;
 * declaring gives it a default, and a value already in the store takes precedence over that
 * default. Declarations belong to the running process while stored values outlast it, so each
 * launch has to declare its keys again. Typed reads go through strict text conversions that return
 * the caller's fallback on bad input. The last tests cover the return code classes and the logger.
 */
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/kv_store.h"
#include "framework/settings/contemplator.h"
#include "framework/settings/data_types.h"
#include "framework/settings/game_setting_manager.h"
#include "framework/framework_fixture.h"

namespace {

using Vorlo::GameSettingManager;
using RC = Vorlo::DataTypes::ReturnCode;
namespace KV = engine::KeyValueStore;

class SettingsStoreTest : public wftest::FrameworkTest {};

// The four categories, reached through their own operation names.
struct Category {
  // The category's name inside the stored key, also used to label failures.
  const char* text;
  // The parameter types matter here: declaring is overloaded for text, int and bool, and this
  // pointer type selects the text form.
  RC (*declare)(std::string_view, std::string_view);
  bool (*exists)(std::string_view);
  RC (*set)(std::string_view, std::string_view);
  RC (*setInt)(std::string_view, int);
  RC (*setBool)(std::string_view, bool);
  std::string (*get)(std::string_view, std::string_view);
  int (*getInt)(std::string_view, int);
  bool (*getBool)(std::string_view, bool);
};
// The entries are matched to the fields by position, and several fields share a type. Two swapped
// functions of the same type would still compile, so keep the order of the struct.
const Category kCategories[] = {
    {"InventoryKey", GameSettingManager::DeclareInventoryKey, GameSettingManager::DoesInventoryKeyExist,
     GameSettingManager::SetInventoryValue, GameSettingManager::SetInventoryValueInInt,
     GameSettingManager::SetInventoryValueInBool, GameSettingManager::GetInventoryValue,
     GameSettingManager::GetInventoryValueInInt, GameSettingManager::GetInventoryValueInBool},
    {"WalletKey", GameSettingManager::DeclareWalletKey, GameSettingManager::DoesWalletKeyExist,
     GameSettingManager::SetWalletKeyValue, GameSettingManager::SetWalletKeyValueInInt,
     GameSettingManager::SetWalletValueInBool, GameSettingManager::GetWalletValue,
     GameSettingManager::GetWalletValueInInt, GameSettingManager::GetWalletValueInBool},
    {"SettingKey", GameSettingManager::DeclareSettingKey, GameSettingManager::DoesSettingKeyExist,
     GameSettingManager::SetSettingKeyValue, GameSettingManager::SetSettingKeyInInt,
     GameSettingManager::SetSettingValueInBool, GameSettingManager::GetSettingValue,
     GameSettingManager::GetSettingValueInInt, GameSettingManager::GetSettingKeyInBool},
    {"LogKey", GameSettingManager::DeclareLogKey, GameSettingManager::DoesLogKeyExist,
     GameSettingManager::SetLogKeyValue, GameSettingManager::SetLogKeyInInt, GameSettingManager::SetLogKeyInBool,
     GameSettingManager::GetLogValue, GameSettingManager::GetLogValueInInt, GameSettingManager::GetLogKeyInBool},
};

TEST_F(SettingsStoreTest, DeclareSetGetCodesInEveryCategory) {
  for (const Category& c : kCategories) {
    SCOPED_TRACE(c.text);
    // For the first category this gives "GSM_InventoryKey_volume". The test reads this entry
    // directly to tell what was stored from what is only known in memory.
    std::string entry = std::string("GSM_") + c.text + "_volume";
    EXPECT_FALSE(c.exists("volume"));
    // Writing to an undeclared key is refused and leaves no entry behind, and reading it returns
    // the caller's fallback.
    EXPECT_EQ(c.set("volume", "3"), RC::ERROR_ACTION_UNDONE);
    EXPECT_EQ(c.get("volume", "fb"), "fb");
    EXPECT_FALSE(KV::HasKey(entry));

    EXPECT_EQ(c.declare("volume", "5"), RC::OK);
    EXPECT_TRUE(c.exists("volume"));
    EXPECT_FALSE(KV::HasKey(entry)) << "declaring writes nothing";
    // A second declaration is refused and does not replace the default, so the value read next is
    // still 5 and not 9.
    EXPECT_EQ(c.declare("volume", "9"), RC::ERROR_ACTION_UNDONE);
    EXPECT_EQ(c.get("volume", "fb"), "5");

    EXPECT_EQ(c.setInt("volume", -7), RC::OK);
    // Numbers and bools are stored as plain text, so the int -7 becomes "-7".
    EXPECT_EQ(KV::GetString(entry), "-7");
    EXPECT_EQ(c.getInt("volume", 0), -7);
    EXPECT_EQ(c.setBool("volume", false), RC::OK);
    EXPECT_EQ(KV::GetString(entry), "false");
    EXPECT_FALSE(c.getBool("volume", true));

    // A name of blanks is never a key.
    for (const char* blank : {"", "   ", "\t\n"}) {
      EXPECT_EQ(c.declare(blank, "x"), RC::ERROR_ACTION_UNDONE);
      EXPECT_FALSE(c.exists(blank));
      // A blank name is a wrong parameter, which is a different code from the one for a proper
      // name that was not declared.
      EXPECT_EQ(c.set(blank, "x"), RC::ERROR_WRONG_PARAMETER);
      EXPECT_EQ(c.get(blank, "fb"), "fb");
    }
  }
  // Same name, different categories: separate keys.
  EXPECT_EQ(GameSettingManager::SetInventoryValue("volume", "mine"), RC::OK);
  // The loop left "false" in each category. Writing "mine" to the inventory key must not show up
  // under the setting key of the same name.
  EXPECT_EQ(GameSettingManager::GetSettingValue("volume", ""), "false");
  EXPECT_EQ(GameSettingManager::PersistedKey("WalletKey", "gold"), "GSM_WalletKey_gold");
}

TEST_F(SettingsStoreTest, DeclarationReadsAValueStoredByAnEarlierLaunch) {
  // Puts the entry straight into the store, as if a previous run had saved it. The declared
  // default of 0 then loses to the stored 250.
  KV::SetString("GSM_WalletKey_gold", "250");
  EXPECT_EQ(GameSettingManager::DeclareWalletKey("gold", 0), RC::OK);
  EXPECT_EQ(GameSettingManager::GetWalletValueInInt("gold", 0), 250);

  EXPECT_EQ(GameSettingManager::DeclareWalletKey("gem", 0), RC::OK);
  // The result is the declared default 0 and not the fallback -1, because the fallback is not used
  // for a declared key with a readable value.
  EXPECT_EQ(GameSettingManager::GetWalletValueInInt("gem", -1), 0);
  EXPECT_FALSE(KV::HasKey("GSM_WalletKey_gem"));

  // A whole new launch: the process state goes, the store stays.
  GameSettingManager::SetSettingKeyValue("missing", "x");  // undeclared: stores nothing
  EXPECT_EQ(GameSettingManager::DeclareSettingKey("WF_SkinManager_activeSkinID", "default"), RC::OK);
  EXPECT_EQ(GameSettingManager::SetSettingKeyValue("WF_SkinManager_activeSkinID", "ninja"), RC::OK);
  // Clears the declarations but not the store. Until the key is declared again its saved value is
  // hidden, and afterwards "ninja" comes back instead of "default".
  engine::ProcessState::ResetAll();
  EXPECT_FALSE(GameSettingManager::DoesSettingKeyExist("WF_SkinManager_activeSkinID"));
  EXPECT_EQ(GameSettingManager::GetSettingValue("WF_SkinManager_activeSkinID", "fb"), "fb");
  EXPECT_EQ(GameSettingManager::DeclareSettingKey("WF_SkinManager_activeSkinID", "default"), RC::OK);
  EXPECT_EQ(GameSettingManager::GetSettingValue("WF_SkinManager_activeSkinID", "fb"), "ninja");
  EXPECT_FALSE(KV::HasKey("GSM_SettingKey_missing"));
}

TEST_F(SettingsStoreTest, TypedDeclarationsAndWrites) {
  GameSettingManager::DeclareSettingKey("music", true);
  GameSettingManager::DeclareSettingKey("count", -12);
  // In C++ a pointer converts to bool more readily than to a string view, so a literal would pick
  // the bool overload if there were none that takes it as text.
  GameSettingManager::DeclareSettingKey("label", "text");  // a literal is text, not a bool
  EXPECT_EQ(GameSettingManager::GetSettingValue("music", ""), "true");
  EXPECT_EQ(GameSettingManager::GetSettingValue("count", ""), "-12");
  EXPECT_EQ(GameSettingManager::GetSettingValue("label", ""), "text");
  // A key has no fixed type, so a float may replace the text. It is written in short form as
  // "0.1", without the digits that come from the float's inexact value.
  GameSettingManager::SetSettingKeyInFloat("label", 0.1f);
  EXPECT_EQ(KV::GetString("GSM_SettingKey_label"), "0.1");
  EXPECT_FLOAT_EQ(GameSettingManager::GetSettingKeyInFloat("label", 0), 0.1f);
  // A large negative value checks that the stored text, whatever notation it uses, can be read
  // back as the same float.
  GameSettingManager::SetSettingKeyInFloat("label", -2.5e20f);
  EXPECT_FLOAT_EQ(GameSettingManager::GetSettingKeyInFloat("label", 0), -2.5e20f);
  // Undeclared keys give the typed fallback.
  EXPECT_EQ(GameSettingManager::GetLogValueInInt("nothing", 17), 17);
  EXPECT_TRUE(GameSettingManager::GetLogKeyInBool("nothing", true));
  EXPECT_FLOAT_EQ(GameSettingManager::GetLogKeyInFloat("nothing", 2.5f), 2.5f);
  EXPECT_EQ(GameSettingManager::GetStringFromBool(false), "false");
}

// Four spellings count as true and four as false, with exact case and no blanks around them. Other
// text gives the fallback: "yes" is true here only because its fallback is true. The first eight
// rows use the opposite fallback, so a match cannot be mistaken for it.
TEST_F(SettingsStoreTest, StoredTextToBool) {
  struct Case { const char* text; bool fallback; bool expected; } cases[] = {
      {"true", false, true},   {"True", false, true},  {"on", false, true},    {"On", false, true},
      {"false", true, false},  {"False", true, false}, {"off", true, false},   {"Off", true, false},
      {"TRUE", false, false},  {"1", false, false},    {" true", false, false}, {"", true, true},
      {"yes", true, true},     {"   ", false, false},
  };
  for (auto& c : cases) EXPECT_EQ(GameSettingManager::TextToBool(c.text, c.fallback), c.expected) << c.text;
  // The same rule applies to values read through a key.
  KV::SetString("GSM_InventoryKey_WF_Skin_x", "On");
  // The stored "On" wins over the declared default, and the fallback is false too, so a true
  // result can only come from the stored text.
  GameSettingManager::DeclareInventoryKey("WF_Skin_x", false);
  EXPECT_TRUE(GameSettingManager::GetInventoryValueInBool("WF_Skin_x", false));
}

// Blanks around the number are dropped, but the rest must be a whole decimal number with at most
// one sign directly before the digits. 2147483647 still fits an int, while 2147483648 is one too
// many and gives the fallback 99 instead of wrapping round.
TEST_F(SettingsStoreTest, StoredTextToInt) {
  struct Case { const char* text; int expected; } cases[] = {
      {"42", 42}, {" 42 ", 42}, {"\t-7\n", -7}, {"+5", 5}, {"-0", 0}, {"0042", 42},
      {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
      {"2147483648", 99}, {"42.0", 99}, {"1,000", 99}, {"1 000", 99}, {"4e2", 99}, {"- 5", 99},
      {"", 99}, {"  ", 99}, {"0x10", 99}, {"--1", 99}, {"abc", 99},
  };
  for (auto& c : cases) EXPECT_EQ(GameSettingManager::TextToInt(c.text, 99), c.expected) << "'" << c.text << "'";
}

// Exponents and a missing leading zero are accepted. Commas, hexadecimal notation and NaN give the
// fallback 9, so a caller does not receive a NaN from stored text.
TEST_F(SettingsStoreTest, StoredTextToFloat) {
  struct Case { const char* text; float expected; } cases[] = {
      {"1.5", 1.5f}, {" -2.25 ", -2.25f}, {".5", 0.5f}, {"1e3", 1000.f}, {"+3", 3.f},
      {"NaN", 9.f},  {"nan", 9.f},        {"1,5", 9.f}, {"1,000.5", 9.f}, {"abc", 9.f}, {"", 9.f}, {"0x1p3", 9.f},
      {"inf", 9.f},
  };
  for (auto& c : cases) EXPECT_FLOAT_EQ(GameSettingManager::TextToFloat(c.text, 9.f), c.expected) << c.text;
  // The full word "Infinity" is read as a value although the short "inf" in the table is not.
  EXPECT_TRUE(std::isinf(GameSettingManager::TextToFloat("Infinity", 0)));
}

TEST_F(SettingsStoreTest, ReturnCodeClasses) {
  using Vorlo::DataTypes::IsErrorCode;
  using Vorlo::DataTypes::IsWarningCode;
  EXPECT_FALSE(IsErrorCode(RC::OK));
  EXPECT_FALSE(IsWarningCode(RC::OK));
  EXPECT_TRUE(IsWarningCode(RC::WARNING_RESOURCE_UNAVAILABLE));
  EXPECT_TRUE(IsWarningCode(RC::WARNING_UNKNOWN));
  EXPECT_FALSE(IsErrorCode(RC::WARNING_UNKNOWN));
  EXPECT_TRUE(IsErrorCode(RC::ERROR_RESOURCE_UNAVAILABLE));
  EXPECT_TRUE(IsErrorCode(RC::ERROR_UNKNOWN));
  EXPECT_FALSE(IsWarningCode(RC::ERROR_UNKNOWN));
  // The round numbers 400 and 500 do not count as error codes themselves, so the error range lies
  // strictly between such bounds.
  EXPECT_FALSE(IsErrorCode(static_cast<RC>(400)));
  EXPECT_FALSE(IsErrorCode(static_cast<RC>(500)));
  EXPECT_EQ(static_cast<int>(RC::ERROR_ACTION_UNDONE), 409);
  EXPECT_EQ(static_cast<int>(RC::WARNING_NOT_SUFFICIENT), 312);
}

TEST_F(SettingsStoreTest, ContemplatorSwitchesAndArgumentText) {
  using Vorlo::Contemplator;
  using Vorlo::LogArg;
  // A space follows each argument, including the last, which explains the trailing blank in the
  // expected text. Lists are put in brackets and a bool is written with a capital letter.
  EXPECT_EQ(Contemplator::Join({"a", std::vector<int>{1, 2}, 3, 1.5, true}), "a [1, 2] 3 1.5 True ");
  // Reporting passes the code through unchanged, so a function can report and return it in one
  // statement.
  EXPECT_EQ(Contemplator::ReportReturnCode(RC::ERROR_NULL, "Test", false), RC::ERROR_NULL);
  EXPECT_TRUE(Contemplator::IsInProductionMode());

  logs.clear();
  engine::ProcessState::ResetAll();  // the logger starts again at its next use
  Contemplator::W("careful", 7);
  const bool debugNotice = Logged("Contemplator's VORLO_DEBUG is not enabled. Logs won't be printed.");
  const bool verboseNotice = Logged("Contemplator's VORLO_VERBOSE is not enabled. Verbose logs won't be printed.");
  // A notice appears exactly when its switch is off, so the test holds in builds with either
  // setting.
  EXPECT_EQ(debugNotice, !Contemplator::kDebugEnabled);
  EXPECT_EQ(verboseNotice, !Contemplator::kVerboseEnabled);
  EXPECT_TRUE(Logged("careful 7"));  // warnings are written in every build
  Contemplator::W("again");
  // The notices belong to the logger's first use after a reset. The second message must not repeat
  // them.
  EXPECT_EQ(CountLogged("VORLO_DEBUG is not enabled"), debugNotice ? 1 : 0);

  // Info lines follow the build switch, or the run-time one.
  logs.clear();
  Contemplator::I("quiet note");
  EXPECT_EQ(Logged("quiet note"), Contemplator::kDebugEnabled);
  // The run-time switch lets both info and verbose lines through, whatever the build setting. It
  // is turned off again before the checks so that it does not stay on.
  Contemplator::SetVerbose(true);
  Contemplator::I("loud note");
  Contemplator::Verbose({"chatty"});
  Contemplator::SetVerbose(false);
  EXPECT_TRUE(Logged("loud note"));
  EXPECT_TRUE(Logged("chatty"));
}

}  // namespace
