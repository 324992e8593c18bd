// What the schedulers take and give: a parameterless action, and a handle that is empty when a request
// was refused. The handle is only used to stop the routine again.
#pragma once
#include <functional>
#include <optional>

#include "engine/core/routine.h"

namespace Vorlo {

using Action = std::function<void()>;
using RoutineRef = std::optional<engine::RoutineHandle>;

}  // namespace Vorlo
