/*
 * Finds the user's pictures folder by trying sources in order and returning the first usable one.
 * PicturesFolder reads the environment and the config file, then hands the file's text to
 * PicturesEntry, which only parses. An entry that cannot be used counts as absent, so the next
 * source gets its turn.
 */
#include "engine/platform/pictures_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The quoted value with its backslash escapes undone; false when the line does not close its quotes.
bool Unquote(const std::string& s, size_t open, std::string* out) {
  out->clear();
  for (size_t i = open + 1; i < s.size(); ++i) {
    if (s[i] == '"') return true;
    // The backslash is dropped and the next character kept as it is, so an escaped quote becomes
    // part of the value instead of ending it.
    if (s[i] == '\\' && i + 1 < s.size()) ++i;
    out->push_back(s[i]);
  }
  return false;
}
}  // namespace

std::filesystem::path PicturesEntry(const std::string& userDirs, const std::filesystem::path& home) {
  std::istringstream lines(userDirs);
  std::string line;
  std::filesystem::path found;
  while (std::getline(lines, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.compare(start, key.size(), key) != 0) continue;
    size_t open = start + key.size();
    std::string value;
    if (open >= line.size() || line[open] != '"' || !Unquote(line, open, &value)) continue;
    std::filesystem::path p;
    // The length test keeps $HOMEWORK/x from passing as $HOME. For $HOME/Pics the text from index
    // 6 is Pics, without the slash, because joining an absolute path would replace home.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      if (home.empty()) continue;
      p = home / value.substr(value.size() > 5 ? 6 : 5);
    } else if (!value.empty() && value[0] == '/') {
      p = value;
    } else {
      continue;  // only these two forms are allowed
    }
    found = p.lexically_normal();  // the last entry wins, as when the file is sourced
  }
  return found;
}

std::filesystem::path PicturesFolder() {
  const std::filesystem::path home = Env("HOME");
  std::filesystem::path config = Env("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is treated as unset.
  if (config.empty() || !config.is_absolute()) config = home.empty() ? std::filesystem::path() : home / ".config";
  if (!config.empty()) {
    std::ifstream in(config / "user-dirs.dirs");
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      std::filesystem::path entry = PicturesEntry(text.str(), home);
      if (!entry.empty()) return entry;
    }
  }
  std::filesystem::path fromEnv = Env("XDG_PICTURES_DIR");
  if (fromEnv.is_absolute()) return fromEnv.lexically_normal();
  if (home.empty() || !home.is_absolute()) return {};
  return home / "Pictures";
}

}  // namespace engine
