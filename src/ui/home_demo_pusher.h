// Drives the home screen's demonstration crash: a moment after each reset it pushes the scene's
// demonstration manager, and a run that is still rolling after maxRunSeconds is completed (in the
// demonstration that is a reset), so the crash behind the buttons loops on its own.
//
// Template fields: "pushDelay", "force", "maxRunSeconds".
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::UI {

class HomeDemoPusher : public engine::Component {
 public:
  WF_COMPONENT_NAME(HomeDemoPusher)

  float pushDelay = 1.2f;      // scaled seconds in READY before the push
  float force = 0.85f;         // the push, 0 to 1
  float maxRunSeconds = 8.0f;  // scaled seconds after the push before the loop starts again regardless

  int pushes() const { return pushes_; }

  void Update() override;
  void Serialize(engine::Archive& archive) override;

 private:
  float readySince_ = -1;
  int pushes_ = 0;
};

}  // namespace Wreckfall::UI
