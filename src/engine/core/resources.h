// Content by resource path: a path names a file without its extension under one of the content roots
// ("Characters/Vehicles/default" → <root>/Characters/Vehicles/default.json). A root is a folder or a .zip
// pack, mounted read-only through PhysFS; the first root holding a path wins, so a pack put before the
// shipped content overrides its files and adds new ones. A path that would leave the roots (.., absolute,
// a symbolic link) is refused with a warning and never opened.
//
// Resolve and ListFolder hand back mounted file names ("r0/Characters/Vehicles/default.json"): read them
// with ReadBytes, never with the host file system, so loaders work the same from a folder and a zip.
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
// As Resolve, but a refused path is not told (for loader threads, which never log).
std::optional<std::filesystem::path> ResolveSilently(std::string_view resourcePath, const std::vector<std::string>& extensions);
// Files directly in the folder at the path with one of the extensions, sorted by name; a name held by
// several roots is the first root's file.
std::vector<std::filesystem::path> ListFolder(std::string_view resourcePath, const std::vector<std::string>& extensions);
// Whether any root has a folder at the path ("" is the top).
bool IsFolder(std::string_view resourcePath);
// True if the path is a safe relative resource path (no .., not absolute, no backslashes or NUL).
bool IsSafePath(std::string_view resourcePath);

// The bytes of a mounted file (from Resolve or ListFolder); nothing if it is not one.
std::optional<std::string> ReadBytes(const std::filesystem::path& mountedFile);
// At most the first `maxBytes` of a mounted file, and the whole file's size in `fileSize` when given.
std::optional<std::string> ReadStart(const std::filesystem::path& mountedFile, size_t maxBytes, size_t* fileSize);
bool IsFile(const std::filesystem::path& mountedFile);
// Every file of the merged tree as a path with its extension ("Configs/Audio.SoundList.json"), sorted.
std::vector<std::string> ListAllFiles();
// The mounted file a merged-tree path comes from (the first root that has it).
std::optional<std::filesystem::path> Locate(std::string_view filePath);

// Text resources (.json, .xml, .csv, .txt), cached.
std::optional<std::string> LoadText(std::string_view resourcePath);
// Every text resource found at the path: the file in each root that has one.
std::vector<std::string> LoadAllTexts(std::string_view resourcePath);
void ClearCache();

}  // namespace engine::Resources
