// Starting the game: the engine and its systems, then the two start-up steps that run once before any
// scene (the frame counter and the starter pack). Shared by the program, the scripted driver and tests.
#pragma once
#include <cstdint>
#include <filesystem>

namespace wreckfall::app {

struct BootOptions {
  bool headless = true;
  bool inMemoryStore = true;
  std::filesystem::path dataDir;     // used when inMemoryStore is false
  std::filesystem::path contentDir;  // empty: the built-in content folder
  std::filesystem::path cacheDir;    // rasterised pictures kept between launches; empty: none kept
  uint64_t seed = 1;
  int width = 1280, height = 720;
};

void BootGame(const BootOptions& options);
void ShutdownGame();

}  // namespace wreckfall::app
