// The run container: one root scene object "DismountLab" under which everything a run creates lives,
// so that one destroy clears the run.
#pragma once
#include "engine/core/transform.h"

namespace Wreckfall::Game {

class DismountLab {
 public:
  // The lab root, created when absent or destroyed.
  static engine::Transform* GetDismountLab();
  // The pool holder "DismountPool" under the lab, created when absent or destroyed.
  static engine::Transform* GetPoolLab();
  // Destroys the lab with everything under it (at the end of the frame) and forgets it.
  static void ClearDismountLab();
  // The current lab root, or nullptr (does not create one).
  static engine::Transform* dismountLab();
};

}  // namespace Wreckfall::Game
