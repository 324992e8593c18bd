// The game as a benchmark boots it: headless, on an in-memory save, with its log silenced, on a scene
// (and map) of its choice; and the physics world of the current run, to measure a frame against the bare
// step of the same world.
#pragma once

class b2World;

namespace wfbench {

// Boots, opens the scene (with the map active first, when one is named) and runs its first frames.
void BootGame(const char* scene = "PlayingScene", const char* map = nullptr, int frames = 3);
// Shuts the game down and gives the log back.
void ShutGame();
// The Box2D world the current vehicle's bodies live in, or nullptr when there is no run.
b2World* WorldOfTheRun();

}  // namespace wfbench
