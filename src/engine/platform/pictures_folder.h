// Where the user keeps pictures, the desktop's way: the XDG_PICTURES_DIR entry of user-dirs.dirs (in
// $XDG_CONFIG_HOME, else ~/.config), else the XDG_PICTURES_DIR environment variable, else ~/Pictures.
#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Empty when there is no home folder to start from. The folder may not exist yet.
std::filesystem::path PicturesFolder();
// The XDG_PICTURES_DIR entry of a user-dirs.dirs text ("$HOME/…" or an absolute path), or empty when it
// has none that is usable.
std::filesystem::path PicturesEntry(const std::string& userDirs, const std::filesystem::path& home);

}  // namespace engine
