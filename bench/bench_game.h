// The game as a benchmark boots it: headless, on an in-memory save, with its log silenced, on a scene
// (and map) of its choice; and the physics world of the current run, to measure a frame against the bare
// step of the same world.
#pragma once

#include <functional>

class b2World;

namespace wfbench {

// Boots, opens the scene (with the map active first, when one is named) and runs its first frames.
void BootGame(const char* scene = "PlayingScene", const char* map = nullptr, int frames = 3);
// Shuts the game down and gives the log back.
void ShutGame();
// The Box2D world the current vehicle's bodies live in, or nullptr when there is no run. A run's world is
// made anew at its reset and at its push: look it up again rather than keep it.
b2World* WorldOfTheRun();

// Frames of the run going on now, each timed, until its completion clears the vehicle away or
// `maxSeconds` of the real-time clock have passed; for the frames that stepped the physics, the bare
// Box2D step of the run's world too. `afterFrame(seconds)` sees each frame of the run as it is timed.
struct RunTiming {
  double frameSeconds = 0, stepSeconds = 0;
  int frames = 0, steps = 0;
};
RunTiming TimeRun(double maxSeconds, const std::function<void(double)>& afterFrame = {});

}  // namespace wfbench
