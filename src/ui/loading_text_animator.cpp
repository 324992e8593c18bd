#include "ui/loading_text_animator.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/scheduler/g_watcher.h"

namespace Wreckfall::UI {

void LoadingTextAnimator::Start() {
  engine::Weak<engine::Text> label = gameObject()->GetComponent<engine::Text>();
  int n = 0;
  routine_ = Vorlo::GWatcher::RunMeEveryNSeconds(
      [label, n]() mutable {
        static const std::string kLoading = "LOADING...";
        if (engine::Text* t = label.get()) t->SetText(kLoading.substr(0, 7 + n));
        n = (n + 1) % 4;
      },
      0.2f, true, true);
}

// The repetition runs on the always-alive scheduler; it ends with the label it animates.
void LoadingTextAnimator::OnDestroy() { Vorlo::GWatcher::StopAlwaysAliveCoroutine(routine_); }

WF_REGISTER_COMPONENT(LoadingTextAnimator);

}  // namespace Wreckfall::UI
