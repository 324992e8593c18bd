/*
 * Keeps one set of clocks for the whole process and gives read and write access to it. SaveClock()
 * and RestoreClock() copy the game clocks out and back as one value.
 */
#include "engine/core/time.h"

#include "engine/core/engine_internal.h"

namespace engine {
TimeState& TimeStateRef() {
  static TimeState t;
  return t;
}
}  // namespace engine

namespace engine::Time {
// Follows the physics clock while inFixedStep is set, as deltaTime() does, so the same game code
// works in either kind of update.
float time() { auto& t = TimeStateRef(); return t.inFixedStep ? t.fixedTime : t.time; }
float deltaTime() { auto& t = TimeStateRef(); return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime; }
float unscaledTime() { return TimeStateRef().unscaledTime; }
float unscaledDeltaTime() { return TimeStateRef().unscaledDeltaTime; }
float fixedTime() { return TimeStateRef().fixedTime; }
float fixedDeltaTime() { return TimeStateRef().fixedDeltaTime; }
// Zero and negative steps are ignored and the old step stays.
void SetFixedDeltaTime(float s) { if (s > 0) TimeStateRef().fixedDeltaTime = s; }
float timeScale() { return TimeStateRef().timeScale; }
// A negative scale is stored as 0, not ignored.
void SetTimeScale(float s) { TimeStateRef().timeScale = s < 0 ? 0 : s; }
int64_t frameCount() { return TimeStateRef().frameCount; }
int targetFrameRate() { return TimeStateRef().targetFrameRate; }
void SetTargetFrameRate(int fps) { TimeStateRef().targetFrameRate = fps; }
double realtimeSinceStartup() { return TimeStateRef().clockNow; }
bool inFixedTimeStep() { return TimeStateRef().inFixedStep; }
Clock SaveClock() {
  auto& t = TimeStateRef();
  // Filled by position, so the order here must match the field order of Clock.
  return {t.time, t.deltaTime, t.unscaledTime, t.unscaledDeltaTime, t.fixedTime, t.fixedDeltaTime, t.timeScale,
          t.frameCount};
}
// The engine clock, the frame rate target and inFixedStep are not part of a Clock and keep their
// present values.
void RestoreClock(const Clock& c) {
  auto& t = TimeStateRef();
  t.time = c.time;
  t.deltaTime = c.deltaTime;
  t.unscaledTime = c.unscaledTime;
  t.unscaledDeltaTime = c.unscaledDeltaTime;
  t.fixedTime = c.fixedTime;
  t.fixedDeltaTime = c.fixedDeltaTime;
  t.timeScale = c.timeScale;
  t.frameCount = c.frameCount;
}
}  // namespace engine::Time
