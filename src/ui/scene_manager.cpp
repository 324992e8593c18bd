/*
 * Scene changes funnel into LoadScene, which reports the name to the statistics and then takes one
 * of two routes: it hands the whole job to the loading indicator, or it schedules a plain engine
 * load after delayBefore. The home, shop, reload and with-indicator variants just pick a name or
 * fixed timings and forward to it. No state is kept here between calls.
 */
#include "ui/scene_manager.h"

#include "ads/statistics.h"
#include "engine/core/scene.h"
#include "framework/configuration/scene_configuration.h"
#include "framework/messaging/message_queue.h"
#include "framework/scheduler/g_watcher.h"
#include "framework/settings/contemplator.h"
#include "ui/loading_indicator.h"
#include "ui/ui_manager.h"

namespace Wreckfall::UI {

using Vorlo::Configuration::SceneConfiguration;

void SceneManager::LoadScene(const std::string& sceneName, bool showLoadingScreen, bool destroyIndicatorAfterDone,
                             float delayBefore, float delayAfter, float estimatedTime, float minimumTime,
                             Action afterLoadingAction) {
  Vorlo::Statistics::ReportSceneLoad(sceneName);
  if (showLoadingScreen) {
    // A null indicator falls through to the scheduled load, so the switch still happens. That
    // route uses delayBefore alone; the other timings and the destroy flag have no effect on it.
    if (LoadingIndicator* indicator = UIManager::ShowLoadingIndicator()) {
      // Moving the action is fine here because this branch returns; the lambda below then still
      // finds it intact.
      indicator->LoadScene(sceneName, destroyIndicatorAfterDone, delayBefore, delayAfter, estimatedTime, minimumTime,
                           std::move(afterLoadingAction));
      return;
    }
  }
  // The name is captured by value, since the caller's string may be gone when the load runs.
  Vorlo::GWatcher::Schedule(
      [sceneName, afterLoadingAction] {
        engine::SceneManager::LoadScene(sceneName);
        // Callers may pass nullptr, which arrives as an empty function, and calling that would
        // throw.
        if (afterLoadingAction) {
          afterLoadingAction();
          Vorlo::Contemplator::Verbose({"afterLoadingAction was Invoked by SceneManager"});
        }
      },
      delayBefore);
}

void SceneManager::LoadHomeScene(bool show, bool destroy, float delayBefore, float delayAfter, float estimatedTime,
                                 float minimumTime, Action action) {
  LoadScene(SceneConfiguration::Str_HomeSceneName(), show, destroy, delayBefore, delayAfter, estimatedTime,
            minimumTime, std::move(action));
}

void SceneManager::LoadShopScene(bool show, bool destroy, float delayBefore, float delayAfter, float estimatedTime,
                                 float minimumTime, Action action) {
  LoadScene(SceneConfiguration::Str_ShopSceneName(), show, destroy, delayBefore, delayAfter, estimatedTime,
            minimumTime, std::move(action));
}

void SceneManager::ReloadScene(bool show, bool destroy, float delayBefore, float delayAfter, float estimatedTime,
                               float minimumTime, Action action) {
  // The name is read when the reload is requested, not after the delay.
  LoadScene(GetActiveSceneName(), show, destroy, delayBefore, delayAfter, estimatedTime, minimumTime,
            std::move(action));
}

std::string SceneManager::GetActiveSceneName() { return engine::SceneManager::activeSceneName(); }

void SceneManager::DismissLoadingIndicators() {
  Vorlo::MessageQueue::PushMessage(LoadingIndicator::kDismissChannel, "Dismiss");
}

void SceneManager::LoadWithIndicator(const std::string& sceneName) {
  LoadScene(sceneName, true, true, 0, 0, 0.5f, 0.3f, nullptr);
}

void SceneManager::LoadHomeWithIndicator() { LoadHomeScene(true, true, 0, 0, 0.5f, 0.3f, nullptr); }

}  // namespace Wreckfall::UI
