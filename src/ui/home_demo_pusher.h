// Drives the home screen's demonstration crash: a moment after each reset it pushes the scene's
// demonstration manager, and a run that is still rolling after maxRunSeconds is completed (in the
// demonstration that is a reset), so the crash behind the buttons loops on its own.
//
// With a camera framing set, the demonstration's camera holds that still view instead of following the
// rider, so the crash plays on a stage behind the buttons rather than wherever the blast throws it.
//
// Template fields: "pushDelay", "force", "maxRunSeconds", "cameraAt", "cameraSize".
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"

namespace Wreckfall::UI {

class HomeDemoPusher : public engine::Component {
 public:
  WF_COMPONENT_NAME(HomeDemoPusher)

  float pushDelay = 1.2f;      // scaled seconds in READY before the push
  float force = 0.85f;         // the push, 0 to 1
  float maxRunSeconds = 8.0f;  // scaled seconds after the push before the loop starts again regardless
  engine::Vec2 cameraAt{};     // centre of the held view, in world units
  float cameraSize = 0;        // its orthographic size (landscape terms); 0: the camera follows the rider

  int pushes() const { return pushes_; }

  void Update() override;
  void Serialize(engine::Archive& archive) override;

 private:
  float readySince_ = -1;
  int pushes_ = 0;
};

}  // namespace Wreckfall::UI
