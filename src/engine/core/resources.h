// Content by resource path: a path names a file without its extension under one of the content roots
// ("Characters/Vehicles/default" → <root>/Characters/Vehicles/default.json). A path that would leave the
// roots (.., absolute, a symlink pointing out) is refused with a warning and never opened.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Resources {

void SetRoots(std::vector<std::filesystem::path> roots);
const std::vector<std::filesystem::path>& roots();

// The first file at the path with one of the extensions (".json", ...), in root order.
std::optional<std::filesystem::path> Resolve(std::string_view resourcePath, const std::vector<std::string>& extensions);
// Files directly in the folder at the path with one of the extensions, sorted by name, across roots.
std::vector<std::filesystem::path> ListFolder(std::string_view resourcePath, const std::vector<std::string>& extensions);
// True if the path is a safe relative resource path (no .., not absolute, no backslashes or NUL).
bool IsSafePath(std::string_view resourcePath);
// True if the file lies inside one of the roots once symlinks are resolved.
bool IsInsideRoots(const std::filesystem::path& file);

// Text resources (.json, .xml, .csv, .txt), cached.
std::optional<std::string> LoadText(std::string_view resourcePath);
// Every text resource found at the path: the file in each root that has one.
std::vector<std::string> LoadAllTexts(std::string_view resourcePath);
void ClearCache();

}  // namespace engine::Resources
