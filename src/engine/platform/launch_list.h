// The lists a launch keeps for the next one (which pictures and glyphs it showed before its first
// present), read and written the same way for each: read whole at the start, the content's shipped list
// standing in for a first launch, written again at the first present only when it changed.
#pragma once
#include <filesystem>
#include <string>

namespace engine::LaunchList {

// The text kept in `file`, or "" when there is none.
std::string ReadKept(const std::filesystem::path& file);
// The list shipped with the content (resource path without ".txt"), or "" when it is missing or too big.
std::string ReadShipped(const char* resourcePath);
// Writes `text` to `file` unless it equals `kept` (what was read at the start): beside itself first, then
// renamed into place, so a launch never reads half a list. Failures leave the old list (it is only a hint).
void Keep(const std::filesystem::path& file, const std::string& text, const std::string& kept);

}  // namespace engine::LaunchList
