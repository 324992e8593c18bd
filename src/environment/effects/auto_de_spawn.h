// Gives its object back to the template pool (SimplePool) a while after each activation. Deactivating the
// object cancels the wait; the next activation starts it again.
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"

namespace Wreckfall::Environment {

class AutoDeSpawn : public engine::Component {
 public:
  WF_COMPONENT_NAME(AutoDeSpawn)
  float timeDelay = 0;
  bool ignoreTimescale = false;
  // 0 or less: always returned; above 0 the object is kept where it is.
  float probalityNoDespawn = -1;

  void OnEnable() override;
  void Serialize(engine::Archive& archive) override;

 private:
  engine::Routine ReturnAfterDelay();
};

}  // namespace Wreckfall::Environment
