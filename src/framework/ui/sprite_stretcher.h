// Scales a world sprite to fill the main camera's view, less paddings (percent of the view, or screen
// pixels), optionally keeping its aspect by fitting inside or filling the view. A sprite of no size is
// left as it is.
//
// Template fields: "preserveAspect", "preserveAspectMode" (0 FIT, 1 FILL), "percentage", "widthPadding",
// "heightPadding", "order" (< 0: at creation; otherwise that many frames after the first frame).
#pragma once
#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Vorlo {

enum class PreserveAspectMode { FIT = 0, FILL = 1 };

class SpriteStretcher : public engine::Component {
 public:
  WF_COMPONENT_NAME(SpriteStretcher)

  bool preserveAspect = false;
  PreserveAspectMode preserveAspectMode = PreserveAspectMode::FIT;
  bool percentage = false;
  float widthPadding = 0, heightPadding = 0;
  int order = 0;

  void Stretch();
  void Awake() override;
  void Start() override;
  void Serialize(engine::Archive& a) override;

 private:
  bool done_ = false;
};

}  // namespace Vorlo
