#include "engine/core/resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine::Resources {
namespace {
std::vector<fs::path>& Roots() {
  static std::vector<fs::path> r;
  return r;
}
std::map<std::string, std::optional<std::string>, std::less<>>& TextCache() {
  static std::map<std::string, std::optional<std::string>, std::less<>> c;
  return c;
}
void Refuse(std::string_view path) {
  Log::Warning("resource path refused (outside the content folders): '" + std::string(path) + "'");
}
std::optional<std::string> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
const std::vector<std::string> kTextExtensions{".json", ".xml", ".csv", ".txt"};
}  // namespace

void SetRoots(std::vector<fs::path> roots) {
  Roots().clear();
  for (auto& r : roots) {
    std::error_code ec;
    fs::path canon = fs::weakly_canonical(r, ec);
    Roots().push_back(ec ? r : canon);
  }
  ClearCache();
}
const std::vector<fs::path>& roots() { return Roots(); }

bool IsSafePath(std::string_view p) {
  if (p.empty()) return true;
  if (p.find('\0') != std::string_view::npos || p.find('\\') != std::string_view::npos) return false;
  if (p.front() == '/' || p.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    std::string_view part = p.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

bool IsInsideRoots(const fs::path& file) {
  std::error_code ec;
  fs::path canon = fs::weakly_canonical(file, ec);
  if (ec) return false;
  for (auto& root : Roots()) {
    auto [ri, fi] = std::mismatch(root.begin(), root.end(), canon.begin(), canon.end());
    if (ri == root.end()) return true;
  }
  return false;
}

std::optional<fs::path> Resolve(std::string_view resourcePath, const std::vector<std::string>& extensions) {
  if (!IsSafePath(resourcePath)) { Refuse(resourcePath); return std::nullopt; }
  for (auto& root : Roots()) {
    for (auto& ext : extensions) {
      fs::path candidate = root / (std::string(resourcePath) + ext);
      std::error_code ec;
      if (!fs::is_regular_file(candidate, ec)) continue;
      if (!IsInsideRoots(candidate)) { Refuse(resourcePath); return std::nullopt; }
      return candidate;
    }
  }
  return std::nullopt;
}

std::vector<fs::path> ListFolder(std::string_view resourcePath, const std::vector<std::string>& extensions) {
  std::vector<fs::path> out;
  if (!IsSafePath(resourcePath)) { Refuse(resourcePath); return out; }
  for (auto& root : Roots()) {
    fs::path dir = root / std::string(resourcePath);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    if (!IsInsideRoots(dir)) { Refuse(resourcePath); continue; }
    for (auto& e : fs::directory_iterator(dir, ec)) {
      if (!e.is_regular_file()) continue;
      std::string ext = e.path().extension().string();
      if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
      if (IsInsideRoots(e.path())) out.push_back(e.path());
    }
  }
  std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  return out;
}

std::optional<std::string> LoadText(std::string_view resourcePath) {
  auto& cache = TextCache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  std::optional<std::string> text;
  if (auto p = Resolve(resourcePath, kTextExtensions)) text = ReadFile(*p);
  cache.emplace(std::string(resourcePath), text);
  return text;
}

std::vector<std::string> LoadAllTexts(std::string_view resourcePath) {
  std::vector<std::string> out;
  if (!IsSafePath(resourcePath)) { Refuse(resourcePath); return out; }
  for (auto& root : Roots()) {
    for (auto& ext : kTextExtensions) {
      fs::path candidate = root / (std::string(resourcePath) + ext);
      std::error_code ec;
      if (!fs::is_regular_file(candidate, ec) || !IsInsideRoots(candidate)) continue;
      if (auto t = ReadFile(candidate)) out.push_back(*t);
      break;
    }
  }
  return out;
}

void ClearCache() { TextCache().clear(); }

}  // namespace engine::Resources
