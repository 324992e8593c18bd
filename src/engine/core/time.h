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
}  // namespace engine::Time
