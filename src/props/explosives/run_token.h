// Which run something belongs to: the run container that held the run when the token was taken. Delayed
// steps of explosives check it, so nothing of an earlier run goes off in the next one.
#pragma once
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace Wreckfall::Environment::Obstacles {

class RunToken {
 public:
  // The run going on now (no container yet: a token that stays current until one is made and cleared).
  static RunToken Current();
  // False once the container of the token's run was cleared.
  bool stillCurrent() const;

 private:
  engine::Weak<engine::GameObject> lab_;
  bool hadLab_ = false;
};

}  // namespace Wreckfall::Environment::Obstacles
