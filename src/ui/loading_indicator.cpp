/*
 * Switches scenes behind a progress display that is driven by elapsed time, not by the load's real
 * progress. LoadScene replaces unusable arguments and starts one coroutine on the always-alive
 * scheduler, which waits, loads, moves the bar, waits again, runs the callback and dismisses the
 * indicator. The coroutine does not own the indicator: a dismissal by message ends the display,
 * while the load and the callback still go ahead.
 */
#include "ui/loading_indicator.h"

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/scheduler/g_watcher.h"
#include "framework/settings/contemplator.h"
#include "framework/utilities/transform_utility.h"

namespace Wreckfall::UI {

// The name and the callback are taken by value because the coroutine goes on after LoadScene has
// returned, when references to its arguments would no longer be valid.
struct LoadingRoutine {
  // Waits in unscaled time, one step per frame. The indicator may be dismissed by a message while this
  // runs, so it is only reached through a weak handle.
  static engine::Routine Run(engine::Weak<LoadingIndicator> self, std::string sceneName, bool destroyAfterDone,
                             float delayBefore, float delayAfter, float estimatedTime, float minimumTime,
                             std::function<void()> afterLoadingAction) {
    using engine::Time::unscaledDeltaTime;
    float startLoadingTime = engine::Time::time();
    // The frame is awaited before its time is subtracted. A delay of zero or less skips the loop
    // without costing a frame.
    while (delayBefore > 0) {
      co_await engine::NextFrame{};
      delayBefore -= unscaledDeltaTime();
    }
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneName);
    float percent = 0;
    float requiredLoadingTimeLeft = minimumTime;
    float max = engine::Random::Range(93.0f, 99.0f);
    if (LoadingIndicator* li = self.get()) li->maxPercent_ = max;
    // Both conditions must be met: a finished load still waits out the minimum time, and a slow
    // one keeps the bar at its ceiling.
    while (!load->isDone || requiredLoadingTimeLeft > 0) {
      // With an estimate of 1.5 s, a frame of 0.03 s adds 100 / 1.5 × 0.03 = 2 percent.
      percent = std::min(max, std::max(0.0f, percent + (100.0f / estimatedTime) * unscaledDeltaTime()));
      if (LoadingIndicator* li = self.get()) li->Show(percent);
      co_await engine::NextFrame{};
      requiredLoadingTimeLeft -= unscaledDeltaTime();
    }
    while (delayAfter > 0) {
      co_await engine::NextFrame{};
      delayAfter -= unscaledDeltaTime();
    }
    Vorlo::Contemplator::Verbose({"LoadingIndicator: real loading time: ", engine::Time::time() - startLoadingTime,
                                  "; minimumTime = ", minimumTime});
    if (afterLoadingAction) {
      // Runs whether or not the indicator still exists, so the callback must not count on it.
      afterLoadingAction();
      Vorlo::Contemplator::Verbose({"afterLoadingAction was Invoked by LoadingIndicator"});
    }
    if (destroyAfterDone) {
      if (LoadingIndicator* li = self.get()) li->Dismiss();
      else Vorlo::Contemplator::W("LoadingIndicator Dismiss Failed. Dismiss might be called more than once.");
    }
  }
};

engine::Image* LoadingIndicator::progressImage() const { return progress.Get<engine::Image>(); }
engine::Text* LoadingIndicator::progressText() const { return text.Get<engine::Text>(); }

void LoadingIndicator::Serialize(engine::Archive& a) {
  a.Field("progress", progress);
  a.Field("text", text);
}

void LoadingIndicator::Start() {
  Vorlo::GWatcher::CarryMeAndDestroyOthers(kCarryKey, &transform());
  Vorlo::MessageQueue::Subscribe(kDismissChannel, this);
  Show(0);
}

void LoadingIndicator::Show(float percent) {
  // The bar takes a fraction and the label drops the decimals: 93.7 fills 0.937 and reads "93%".
  // Either part may be absent.
  if (engine::Image* img = progressImage()) img->SetFillAmount(percent / 100.0f);
  if (engine::Text* label = progressText()) label->SetText(std::to_string(static_cast<int>(percent)) + "%");
}

void LoadingIndicator::LoadScene(const std::string& sceneName, bool destroyIndicatorAfterDone, float delayBefore,
                                 float delayAfter, float estimatedTime, float minimumTime,
                                 std::function<void()> afterLoadingAction) {
  if (loaded) return;
  loaded = true;
  // NaN selects the default of an argument. Negative delays pass through and simply cause no wait.
  if (std::isnan(delayBefore)) delayBefore = 0;
  if (std::isnan(delayAfter)) delayAfter = 0;
  // Too small an estimate becomes 1.5, not 0.1; this keeps the division in the coroutine away from
  // zero and the bar moving forwards.
  if (std::isnan(estimatedTime) || estimatedTime < 0.1f) estimatedTime = 1.5f;
  if (std::isnan(minimumTime)) minimumTime = 1.5f;
  Vorlo::GWatcher::StartAlwaysAliveCoroutine(LoadingRoutine::Run(this, sceneName, destroyIndicatorAfterDone,
                                                                 delayBefore, delayAfter, estimatedTime, minimumTime,
                                                                 std::move(afterLoadingAction)));
}

void LoadingIndicator::MessageArrives(const std::string& channel, const std::string& message) {
  // The channel is not examined, and other messages are ignored.
  if (message == "Dismiss") Dismiss();
}

void LoadingIndicator::Dismiss() {
  engine::Transform* top = Vorlo::TransformUtility::GetLowestAncestor(&transform());
  engine::GameObject* g = top ? top->gameObject() : nullptr;
  // Destruction may be requested already, by a message or by the coroutine; a further call only
  // logs a warning.
  if (!g || g->destroyRequested()) {
    Vorlo::Contemplator::W("LoadingIndicator Dismiss Failed. Dismiss might be called more than once.");
    return;
  }
  engine::Destroy(g);
}

WF_REGISTER_COMPONENT(LoadingIndicator);

}  // namespace Wreckfall::UI
