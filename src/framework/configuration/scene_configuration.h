// Names of the home and shop scenes and resource paths of the framework's dialogs, read once at first use
// from "scene_config" (XML). An element that is missing or blank keeps the built-in default; a path that
// would leave the content folders is refused and keeps it too.
#pragma once
#include <string>

namespace Vorlo::Configuration {

class SceneConfiguration {
 public:
  static const std::string& Str_HomeSceneName();                 // "Home", default "HomeScene"
  static const std::string& Str_ShopSceneName();                 // "Shop", default "ShopScene"
  static const std::string& Str_LoadingIndicatorResourcePath();  // default "UI/LoadingIndicatorPrefab"
  static const std::string& Str_MsgboxPrefabResourcePath();      // default "UI/MsgboxPrefab"
  static const std::string& Str_PausePrefabResourcePath();       // default "UI/PausePrefab"
  static const std::string& Str_SettingPrefabResourcePath();     // default "UI/SettingPrefab"
  static const std::string& Str_GameOverPrefabResourcePath();    // default "UI/GameOverPrefab"
  static const std::string& Str_RateUsPrefabResourcePath();      // default "UI/RateUsPrefab"
};

}  // namespace Vorlo::Configuration
