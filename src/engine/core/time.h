// Game time. Scaled time drives game logic and physics; unscaled time keeps UI timers running in slow motion.
// Inside a fixed update deltaTime() is the physics step.
#pragma once
#include <cstdint>

namespace engine::Time {
float time();
float deltaTime();
float unscaledTime();
float unscaledDeltaTime();
float fixedTime();
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
float timeScale();
void SetTimeScale(float scale);
int64_t frameCount();
int targetFrameRate();
void SetTargetFrameRate(int fps);
// Seconds of the engine clock since start (virtual in headless runs).
double realtimeSinceStartup();
bool inFixedTimeStep();

// The game clocks at a frame boundary: saved where a recorded run starts and put back to play it again.
struct Clock {
  float time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0;
  float fixedTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
  int64_t frameCount = 0;
};
Clock SaveClock();
void RestoreClock(const Clock& clock);
}  // namespace engine::Time
