/*
 * Prints timestamped marks to stderr when WF_LAUNCH_PROBE is in the environment. The variable is
 * looked up once, at the first call, so setting it later changes nothing.
 */
#include "engine/platform/launch_probe.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine::LaunchProbe {

bool enabled() {
  static const bool on = std::getenv("WF_LAUNCH_PROBE") != nullptr;
  return on;
}

void Mark(const char* what) {
  if (!enabled()) return;
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
  std::fprintf(stderr, "mark %lld %s\n", static_cast<long long>(ns.count()), what);
}

}  // namespace engine::LaunchProbe
