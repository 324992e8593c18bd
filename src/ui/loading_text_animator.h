// Animates the loading label: "LOADING", "LOADING.", "LOADING..", "LOADING..." in turn, one step every
// 0.2 s of real time (so it keeps going while the game is paused), from its first frame on.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "framework/scheduler/schedule_types.h"

namespace Wreckfall::UI {

class LoadingTextAnimator : public engine::Component {
 public:
  WF_COMPONENT_NAME(LoadingTextAnimator)
  void Start() override;
  void OnDestroy() override;

 private:
  Vorlo::RoutineRef routine_;
};

}  // namespace Wreckfall::UI
