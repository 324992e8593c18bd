// The game's scene switcher (distinct from the engine's): every switch made by a screen goes through it,
// is counted for the rating prompts, and shows the loading indicator when asked. Without an indicator the
// switch is immediate after delayBefore seconds of game time, and the after-loading action then runs
// before the new scene's objects exist.
#pragma once
#include <functional>
#include <string>

namespace Wreckfall::UI {

class SceneManager {
 public:
  using Action = std::function<void()>;

  static void LoadScene(const std::string& sceneName, bool showLoadingScreen, bool destroyIndicatorAfterDone,
                        float delayBefore, float delayAfter, float estimatedTime, float minimumTime,
                        Action afterLoadingAction);
  // The home and shop scenes named by the scene configuration.
  static void LoadHomeScene(bool showLoadingScreen, bool destroyIndicatorAfterDone, float delayBefore,
                            float delayAfter, float estimatedTime, float minimumTime, Action afterLoadingAction);
  static void LoadShopScene(bool showLoadingScreen, bool destroyIndicatorAfterDone, float delayBefore,
                            float delayAfter, float estimatedTime, float minimumTime, Action afterLoadingAction);
  static void ReloadScene(bool showLoadingScreen, bool destroyIndicatorAfterDone, float delayBefore,
                          float delayAfter, float estimatedTime, float minimumTime, Action afterLoadingAction);
  static std::string GetActiveSceneName();
  // Publishes "Dismiss" on "LoadingIndicatorDismissChannel".
  static void DismissLoadingIndicators();

  // How the game's own screens switch: indicator shown and destroyed when done, no delays, estimated
  // 0.5 s, at least 0.3 s.
  static void LoadWithIndicator(const std::string& sceneName);
  static void LoadHomeWithIndicator();
};

}  // namespace Wreckfall::UI
