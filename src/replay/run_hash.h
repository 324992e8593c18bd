// A hash of the run's own state, the same mixing as the engine's state hash (every object's name, pose and
// active flag, the clock and the random state) but over the run only: the run's container, the placed props
// and the pooled bullets and effects. The screens around a run differ between playing it and watching it
// again, the run itself must not.
#pragma once
#include <cstdint>

namespace Wreckfall::Replay {

uint64_t RunStateHash();

}  // namespace Wreckfall::Replay
