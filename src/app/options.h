// Command-line options of the wreckfall program.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wreckfall::app {

struct Options {
  bool help = false, version = false, headless = false;
  uint64_t seed = 1;
  std::string dataDir, contentDir, script, screenshot, scene;
  int frames = -1;  // -1: until quit (window) or a default count (headless)
  int width = 1280, height = 720;
};

// Parses argv; on a bad option returns nothing and sets error to a message for the user.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace wreckfall::app
