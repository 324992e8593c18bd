// Reading text resources, and writing files into the game's data folder.
//
// WriteFile takes a path relative to the data folder ("exports/run.json"). It refuses (returns false, with
// a warning) an absolute path, a ".." component, a backslash or NUL, and any path that would end outside
// the data folder once symbolic links are followed; so text from content can never aim it elsewhere.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorlo::FileSupporter {

// Calls back once with the full text of every text resource found at the path (no callback: nothing).
void ReadResourcesText(std::string_view path, const std::function<void(const std::string&)>& callback);

// Creates the folders of the path when missing; with replaceAllowed an existing file is replaced,
// without it an existing file is left alone and the result is false.
bool WriteFile(std::string_view path, const std::vector<uint8_t>& bytes, bool replaceAllowed);
bool WriteFile(std::string_view path, std::string_view text, bool isReplace);

// The data folder: the engine's data directory. Empty when the engine runs without one.
std::filesystem::path dataFolder();
// Where a relative path lands inside the data folder, or nothing when it would leave it.
std::optional<std::filesystem::path> ResolveInDataFolder(std::string_view path);

}  // namespace Vorlo::FileSupporter
