// Launch milestones for the launch benchmark: under WF_LAUNCH_PROBE each mark is one line on stderr,
// "mark <steady-clock ns> <what>", on the clock the benchmark starts the process by. Otherwise nothing.
#pragma once

namespace engine::LaunchProbe {

bool enabled();
void Mark(const char* what);

}  // namespace engine::LaunchProbe
