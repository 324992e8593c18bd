// Content packs: folders and .zip files in the "packs" folder of the player's data folder, mounted over
// the shipped content so that each overrides or adds resources by path without touching the shipped
// files. Packs are taken in name order and an earlier one wins over a later one. Each is checked first
// (shipped content with that pack on top); one that brings problems of its own is refused, its problems
// written as warnings, and the game goes on without it.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace wreckfall::app {

struct PackVerdict {
  std::filesystem::path pack;
  bool mounted = false;
  std::vector<std::string> problems;  // checker lines the pack brings
};

// Needs a running engine. Mounts the accepted packs over `shipped` and returns what was decided.
std::vector<PackVerdict> MountContentPacks(const std::filesystem::path& packsFolder,
                                           const std::filesystem::path& shipped);

}  // namespace wreckfall::app
