// Starts the scene's music ("background") from its own object on its first frame; the music ends with
// the object.
#pragma once
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Wreckfall::Audio {

class BackgroundMusic : public engine::Component {
 public:
  WF_COMPONENT_NAME(BackgroundMusic)
  void Start() override;
};

}  // namespace Wreckfall::Audio
