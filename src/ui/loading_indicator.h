// The loading indicator: a progress bar and a percentage that survive the scene switch they perform. The
// bar advances at 100 % per estimated time but stops at a ceiling drawn once between 93 % and 99 %, and
// waits there until the new scene is live and the minimum time is over; then the indicator dismisses
// itself (unless told not to) or waits for "Dismiss" on "LoadingIndicatorDismissChannel".
//
// Template fields: "progress" (a filled image; optional), "text" (a label; optional).
#pragma once
#include <functional>
#include <string>

#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "framework/messaging/message_queue.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Wreckfall::UI {

class LoadingIndicator : public engine::Component, public Vorlo::IMessageReceiver {
 public:
  WF_COMPONENT_NAME(LoadingIndicator)
  static constexpr const char* kCarryKey = "LoadingIndicator";
  static constexpr const char* kDismissChannel = "LoadingIndicatorDismissChannel";

  engine::ObjectRef progress;
  engine::ObjectRef text;
  bool loaded = false;

  engine::Image* progressImage() const;
  engine::Text* progressText() const;
  // The ceiling the bar stops at (percent), once the load has started; 0 before.
  float maxPercent() const { return maxPercent_; }

  // Only the first call on an indicator runs.
  void LoadScene(const std::string& sceneName, bool destroyIndicatorAfterDone, float delayBefore, float delayAfter,
                 float estimatedTime, float minimumTime, std::function<void()> afterLoadingAction);
  void MessageArrives(const std::string& channel, const std::string& message) override;
  void Dismiss();

  void Start() override;
  void Serialize(engine::Archive& archive) override;

 private:
  friend struct LoadingRoutine;
  void Show(float percent);
  float maxPercent_ = 0;
};

}  // namespace Wreckfall::UI
