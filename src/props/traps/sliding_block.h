// A block that glides to "movePos" and back for ever, each pass taking `time` seconds, the first one
// starting after `delay`.
#pragma once
#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace engine {
class Rigidbody2D;
}

namespace Wreckfall::Environment::Obstacles {

class SlidingBlock : public engine::Component {
 public:
  WF_COMPONENT_NAME(SlidingBlock)
  engine::ObjectRef movePos;  // the far end (kept outside the block, so it stays put)
  float time = 1;
  float delay = 0;
  engine::Weak<engine::Rigidbody2D> rigidbody2D;
  float elapsedTime = 0;  // not used

  void Awake() override;
  void Start() override;
  void Serialize(engine::Archive& archive) override;
};

}  // namespace Wreckfall::Environment::Obstacles
