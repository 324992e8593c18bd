// Command-line options of the wreckfall program.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wreckfall::app {

struct Options {
  bool help = false, version = false, headless = false;
  bool checkContent = false, fullscreen = false, verbose = false;
  uint64_t seed = 1;
  bool seedGiven = false;  // a script's own seed holds unless --seed is given
  std::string dataDir, cacheDir, contentDir, script, screenshot, scene, replay, clip;
  int frames = -1;  // -1: until quit (window) or a default count (headless)
  int width = 1280, height = 720;
};

// Parses argv (without the program name); on a bad option returns nothing and sets error to a message
// for the user. A --content that is not a folder and an empty --script are bad options.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace wreckfall::app
