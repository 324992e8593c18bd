/*
 * Resolves scene names and prefab paths from scene_config, with a built-in default for each. The
 * first accessor call runs Initialize, which copies all defaults in and then overwrites those that
 * have an acceptable element; later calls just index the stored values. Elements are judged one by
 * one, so a bad one does not affect the rest.
 */
#include "framework/configuration/scene_configuration.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "framework/configuration/xml_resource.h"
#include "framework/settings/contemplator.h"
#include "framework/utilities/supporter.h"

namespace Vorlo::Configuration {
namespace {

// Indexes both kRows and State::values, so this list and the rows must keep the same order: kPause
// is 4 and takes its text from the fifth row, "PausePrefabResourcePath". kFieldCount has to stay
// last, since it sizes both arrays.
enum Field { kHome, kShop, kLoading, kMsgbox, kPause, kSetting, kGameOver, kRateUs, kFieldCount };

struct Row {
  const char* element;
  const char* fallback;
  // Rows with true go through the path check in Initialize; scene names are taken as they are.
  bool isResourcePath;
};
constexpr std::array<Row, kFieldCount> kRows{{
    {"Home", "HomeScene", false},
    {"Shop", "ShopScene", false},
    {"LoadingIndicatorResourcePath", "UI/LoadingIndicatorPrefab", true},
    {"MsgboxPrefabResourcePath", "UI/MsgboxPrefab", true},
    {"PausePrefabResourcePath", "UI/PausePrefab", true},
    {"SettingPrefabResourcePath", "UI/SettingPrefab", true},
    {"GameOverPrefabResourcePath", "UI/GameOverPrefab", true},
    {"RateUsPrefabResourcePath", "UI/RateUsPrefab", true},
}};

struct State {
  bool initialized = false;
  std::array<std::string, kFieldCount> values;
};
State& S() {
  static State s;
  return s;
}
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { S() = State{}; }), true);

void Initialize(State& s) {
  // Done before loading, so a missing or malformed scene_config still leaves a full set of values.
  for (size_t i = 0; i < kRows.size(); ++i) s.values[i] = kRows[i].fallback;
  pugi::xml_document doc;
  std::string error;
  if (!XmlResource::Load("scene_config", doc, error)) {
    Contemplator::W("Vorlo caught an error: " + error);
    return;
  }
  for (size_t i = 0; i < kRows.size(); ++i) {
    pugi::xml_node n = XmlResource::FindFirst(doc, kRows[i].element);
    if (!n) continue;
    std::string text = XmlResource::TrimmedText(n);
    if (Supporter::IsStrNull(text)) continue;
    if (kRows[i].isResourcePath && !engine::Resources::IsSafePath(text)) {
      Contemplator::W(std::string("Vorlo caught an error: the resource path '") + text + "' of " + kRows[i].element +
                      " leaves the content folders; keeping " + kRows[i].fallback);
      continue;
    }
    s.values[i] = std::move(text);
  }
}

const std::string& Value(Field f) {
  State& s = S();
  if (!s.initialized) {
    // Set first, so a failed load is not tried again until the state is reset.
    s.initialized = true;
    Initialize(s);
  }
  return s.values[f];
}

}  // namespace

const std::string& SceneConfiguration::Str_HomeSceneName() { return Value(kHome); }
const std::string& SceneConfiguration::Str_ShopSceneName() { return Value(kShop); }
const std::string& SceneConfiguration::Str_LoadingIndicatorResourcePath() { return Value(kLoading); }
const std::string& SceneConfiguration::Str_MsgboxPrefabResourcePath() { return Value(kMsgbox); }
const std::string& SceneConfiguration::Str_PausePrefabResourcePath() { return Value(kPause); }
const std::string& SceneConfiguration::Str_SettingPrefabResourcePath() { return Value(kSetting); }
const std::string& SceneConfiguration::Str_GameOverPrefabResourcePath() { return Value(kGameOver); }
const std::string& SceneConfiguration::Str_RateUsPrefabResourcePath() { return Value(kRateUs); }

}  // namespace Vorlo::Configuration
