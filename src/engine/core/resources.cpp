/*
 * Serves content files from an ordered list of roots through PhysFS, earlier roots taking
 * precedence. SetRoots must run first: it starts PhysFS, mounts each root at its own point and
 * drops cached text. Lookups check the path with IsSafePath, ask KindOf about candidates in mount
 * order, and hand back mounted names that ReadStart can open. LoadText adds a cache that lasts
 * until ClearCache or the next SetRoots. The roots, mounts and cache are shared statics used
 * without locks.
 */
#include "engine/core/resources.h"

#include <physfs.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine::Resources {
namespace {
// Each root is mounted at a point of its own ("r0", "r1", ...) so that one root can be read alone; the
// merged view is made here by asking the roots in order.
struct Mount {
  fs::path root;
  std::string point;
};
std::vector<fs::path>& Roots() {
  static std::vector<fs::path> r;
  return r;
}
// Holds just the roots that mounted, and lookups walk this list; Roots() also keeps a root whose
// mount failed.
std::vector<Mount>& Mounts() {
  static std::vector<Mount> m;
  return m;
}
// An empty optional records a lookup that found nothing. std::less<> lets a string_view be looked
// up without building a string first.
std::map<std::string, std::optional<std::string>, std::less<>>& TextCache() {
  static std::map<std::string, std::optional<std::string>, std::less<>> c;
  return c;
}
void Refuse(std::string_view path) {
  Log::Warning("resource path refused (outside the content folders): '" + std::string(path) + "'");
}
const std::vector<std::string> kTextExtensions{".json", ".xml", ".csv", ".txt"};

void EnsureInit() {
  if (PHYSFS_isInit()) return;
  if (!PHYSFS_init(nullptr)) {
    Log::Error(std::string("content file system could not start: ") +
               PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
    return;
  }
  PHYSFS_permitSymbolicLinks(0);
}

enum class Kind { None, File, Folder, Refused };
// Tells a forbidden link (Refused) from a path that is merely absent (None), because Find gives up
// on the first but goes on to later roots after the second.
Kind KindOf(const std::string& mounted) {
  PHYSFS_Stat st;
  if (!PHYSFS_stat(mounted.c_str(), &st)) {
    return PHYSFS_getLastErrorCode() == PHYSFS_ERR_SYMLINK_FORBIDDEN ? Kind::Refused : Kind::None;
  }
  if (st.filetype == PHYSFS_FILETYPE_REGULAR) return Kind::File;
  if (st.filetype == PHYSFS_FILETYPE_DIRECTORY) return Kind::Folder;
  return Kind::Refused;  // a symbolic link or something stranger
}
// An empty path gives the mount point itself, the top of that root; "r0" and "a/b" give "r0/a/b".
std::string Join(const std::string& point, std::string_view path) {
  return path.empty() ? point : point + "/" + std::string(path);
}
std::vector<std::string> Entries(const std::string& mountedFolder) {
  std::vector<std::string> out;
  char** list = PHYSFS_enumerateFiles(mountedFolder.c_str());
  if (!list) return out;
  // The list ends with a null pointer and belongs to PhysFS, so the names are copied out before it
  // is freed.
  for (char** i = list; *i; ++i) out.emplace_back(*i);
  PHYSFS_freeList(list);
  return out;
}
// Collects paths without their mount point, so a file held by two roots becomes one set entry.
// Links come back as Refused and are skipped, so they cannot lead the recursion in a circle.
void Walk(const std::string& point, const std::string& rel, std::set<std::string>& out) {
  for (const std::string& name : Entries(Join(point, rel))) {
    std::string child = rel.empty() ? name : rel + "/" + name;
    switch (KindOf(Join(point, child))) {
      case Kind::File: out.insert(child); break;
      case Kind::Folder: Walk(point, child, out); break;
      default: break;
    }
  }
}
}  // namespace

void SetRoots(std::vector<fs::path> roots) {
  EnsureInit();
  // Points are numbered from r0 again below, so a mounted name handed out before this call may
  // afterwards mean a file in another root.
  for (auto& m : Mounts()) PHYSFS_unmount(m.root.c_str());
  Mounts().clear();
  Roots().clear();
  for (auto& r : roots) {
    std::error_code ec;
    fs::path canon = fs::weakly_canonical(r, ec);
    // A canonical path makes two spellings of one folder compare equal below; if that fails, the
    // root is used as given.
    fs::path root = ec ? r : canon;
    // The same root twice would be one mount in PhysFS; the first place is the one that counts.
    if (std::find(Roots().begin(), Roots().end(), root) != Roots().end()) continue;
    Roots().push_back(root);
    // Numbered by successful mounts, so a failed root leaves no gap: if the second of three fails,
    // the third becomes r1.
    std::string point = "r" + std::to_string(Mounts().size());
    if (PHYSFS_mount(root.c_str(), point.c_str(), 1)) Mounts().push_back({root, point});
  }
  ClearCache();
}
const std::vector<fs::path>& roots() { return Roots(); }

// An empty path passes, since it names the top of the tree; Find and Locate, which need a file,
// reject it themselves.
bool IsSafePath(std::string_view p) {
  if (p.empty()) return true;
  if (p.find('\0') != std::string_view::npos || p.find('\\') != std::string_view::npos) return false;
  if (p.front() == '/' || p.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    std::string_view part = p.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Parts are compared whole, so "a/../b" is refused while "a..b" passes.
    if (part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

namespace {
// Roots are the outer loop, so root order beats extension order: with .json before .xml, x.xml in
// r0 still wins over x.json in r1.
std::optional<fs::path> Find(std::string_view resourcePath, const std::vector<std::string>& extensions, bool tell) {
  if (!IsSafePath(resourcePath) || resourcePath.empty()) {
    if (!resourcePath.empty() && tell) Refuse(resourcePath);
    return std::nullopt;
  }
  for (auto& m : Mounts()) {
    for (auto& ext : extensions) {
      std::string candidate = Join(m.point, std::string(resourcePath) + ext);
      switch (KindOf(candidate)) {
        case Kind::File: return fs::path(candidate);
        // A link in an earlier root ends the search; a later root's file at the same path is not
        // used instead.
        case Kind::Refused:
          if (tell) Refuse(resourcePath);
          return std::nullopt;
        default: break;
      }
    }
  }
  return std::nullopt;
}
}  // namespace

std::optional<fs::path> Resolve(std::string_view resourcePath, const std::vector<std::string>& extensions) {
  return Find(resourcePath, extensions, true);
}
std::optional<fs::path> ResolveSilently(std::string_view resourcePath, const std::vector<std::string>& extensions) {
  return Find(resourcePath, extensions, false);
}

std::vector<fs::path> ListFolder(std::string_view resourcePath, const std::vector<std::string>& extensions) {
  std::vector<fs::path> out;
  if (!IsSafePath(resourcePath)) { Refuse(resourcePath); return out; }
  std::set<std::string> seen;
  for (auto& m : Mounts()) {
    std::string dir = Join(m.point, resourcePath);
    if (KindOf(dir) != Kind::Folder) continue;
    for (const std::string& name : Entries(dir)) {
      std::string ext = fs::path(name).extension().string();
      if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
      // Only a regular file claims its name, so a folder or link called a.json in one root does
      // not hide a later root's a.json.
      if (seen.count(name) || KindOf(dir + "/" + name) != Kind::File) continue;
      seen.insert(name);
      out.emplace_back(dir + "/" + name);
    }
  }
  // Compares file names alone, because whole mounted paths would group the result by root:
  // r1/b.json must come before r0/c.json.
  std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  return out;
}

bool IsFolder(std::string_view resourcePath) {
  if (!IsSafePath(resourcePath)) return false;
  for (auto& m : Mounts())
    if (KindOf(Join(m.point, resourcePath)) == Kind::Folder) return true;
  return false;
}

bool IsFile(const fs::path& mountedFile) {
  return PHYSFS_isInit() && IsSafePath(mountedFile.string()) && KindOf(mountedFile.string()) == Kind::File;
}

std::optional<std::string> ReadBytes(const fs::path& mountedFile) { return ReadStart(mountedFile, SIZE_MAX, nullptr); }

// Gives nothing if the file is not there, cannot be opened or yields fewer bytes than expected; a
// zero-length file gives an empty string.
std::optional<std::string> ReadStart(const fs::path& mountedFile, size_t maxBytes, size_t* fileSize) {
  if (!IsFile(mountedFile)) return std::nullopt;
  PHYSFS_File* f = PHYSFS_openRead(mountedFile.c_str());
  if (!f) return std::nullopt;
  std::string bytes;
  PHYSFS_sint64 length = PHYSFS_fileLength(f);
  // Taken before the cut below: a 100-byte file read with maxBytes 10 reports 100 and returns 10
  // bytes.
  if (fileSize) *fileSize = length > 0 ? static_cast<size_t>(length) : 0;
  if (length > 0 && static_cast<uint64_t>(length) > maxBytes) length = static_cast<PHYSFS_sint64>(maxBytes);
  if (length > 0) {
    bytes.resize(static_cast<size_t>(length));
    if (PHYSFS_readBytes(f, bytes.data(), static_cast<PHYSFS_uint64>(length)) != length) {
      PHYSFS_close(f);
      return std::nullopt;
    }
  }
  PHYSFS_close(f);
  return bytes;
}

std::vector<std::string> ListAllFiles() {
  std::set<std::string> all;
  for (auto& m : Mounts()) Walk(m.point, "", all);
  return {all.begin(), all.end()};
}

// Expects the extension in the path and never warns. Unlike Find, it passes over a link and tries
// the next root.
std::optional<fs::path> Locate(std::string_view filePath) {
  if (!IsSafePath(filePath) || filePath.empty()) return std::nullopt;
  for (auto& m : Mounts()) {
    std::string candidate = Join(m.point, filePath);
    if (KindOf(candidate) == Kind::File) return fs::path(candidate);
  }
  return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view resourcePath) {
  auto& cache = TextCache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  std::optional<std::string> text;
  if (auto p = Resolve(resourcePath, kTextExtensions)) text = ReadBytes(*p);
  // Stored even when nothing was found, so a missing or refused path is searched, and warned
  // about, once until the cache is cleared.
  cache.emplace(std::string(resourcePath), text);
  return text;
}

std::vector<std::string> LoadAllTexts(std::string_view resourcePath) {
  std::vector<std::string> out;
  if (!IsSafePath(resourcePath)) { Refuse(resourcePath); return out; }
  for (auto& m : Mounts()) {
    for (auto& ext : kTextExtensions) {
      std::string candidate = Join(m.point, std::string(resourcePath) + ext);
      if (KindOf(candidate) != Kind::File) continue;
      if (auto t = ReadBytes(candidate)) out.push_back(*t);
      // Each root gives at most one text, from the first extension that exists there, even if
      // reading that file failed.
      break;
    }
  }
  return out;
}

void ClearCache() { TextCache().clear(); }

}  // namespace engine::Resources
