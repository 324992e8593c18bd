// Session and scene-load counting for the rating prompts. The first use in an app run counts a new session
// ("Statistics_SessionCount_Total"); every scene switch the game's screens make is counted for this run and
// over all runs ("Statistics_SceneLoadCount_" + scene name). All counters are log keys of the settings
// store.
#pragma once
#include <string>
#include <string_view>

namespace Vorlo {

class Statistics {
 public:
  static constexpr std::string_view statisticsLogKeyPrefix = "Statistics_";

  static void ReportSceneLoad(std::string_view sceneName);
  // 0 for a scene not loaded in this app run.
  static int GetSceneLoadCountInSession(std::string_view sceneName);
  static int GetSceneLoadCountInHistory(std::string_view sceneName);
  static int GetSessionCount();
};

}  // namespace Vorlo
