/*
 * Counts app sessions and scene loads in the settings store, with a second per-run scene count in
 * memory. Every public method enters through Session(), whose first call in a run raises the
 * stored session count. The in-memory map starts empty in each run, while the stored counters go
 * on from their old values.
 */
#include "ads/statistics.h"

#include <map>

#include "engine/core/engine.h"
#include "framework/settings/contemplator.h"
#include "framework/settings/game_setting_manager.h"

namespace Vorlo {
namespace {

std::string SessionKey() { return std::string(Statistics::statisticsLogKeyPrefix) + "SessionCount_Total"; }
std::string SceneKey(std::string_view scene) {
  return std::string(Statistics::statisticsLogKeyPrefix) + "SceneLoadCount_" + std::string(scene);
}

int ReadCounter(const std::string& key) {
  GameSettingManager::DeclareLogKey(key, 0);
  return GameSettingManager::GetLogValueInInt(key, 0);
}

struct State {
  bool started = false;
  // Loads in this run by scene name; the transparent comparison allows lookups by string_view.
  std::map<std::string, int, std::less<>> sceneLoadingCount;
};

// The first use of the counters in a process starts a session.
State& Session() {
  static State s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = State{}; }), true);
  (void)registered;
  // A process reset clears started, so the next use counts as a new session.
  if (!s.started) {
    s.started = true;
    int count = ReadCounter(SessionKey()) + 1;
    GameSettingManager::SetLogKeyInInt(SessionKey(), count);
    Contemplator::I("Session ID: " + std::to_string(count));
  }
  return s;
}

}  // namespace

void Statistics::ReportSceneLoad(std::string_view sceneName) {
  State& s = Session();
  auto it = s.sceneLoadingCount.find(sceneName);
  // A scene's first load enters it with 0, and the increment below makes it 1.
  if (it == s.sceneLoadingCount.end()) it = s.sceneLoadingCount.emplace(std::string(sceneName), 0).first;
  ++it->second;
  std::string key = SceneKey(sceneName);
  GameSettingManager::SetLogKeyInInt(key, ReadCounter(key) + 1);
}

int Statistics::GetSceneLoadCountInSession(std::string_view sceneName) {
  State& s = Session();
  auto it = s.sceneLoadingCount.find(sceneName);
  return it == s.sceneLoadingCount.end() ? 0 : it->second;
}

int Statistics::GetSceneLoadCountInHistory(std::string_view sceneName) {
  // Needed although the result is unused: reading history also starts the session if nothing else
  // has.
  Session();
  return ReadCounter(SceneKey(sceneName));
}

int Statistics::GetSessionCount() {
  // Starting the session first makes the count include the current run: with 4 stored from earlier
  // runs, the first call returns 5.
  Session();
  return ReadCounter(SessionKey());
}

}  // namespace Vorlo
