// Folder-only PhysFS for the browser build (see physfs.h).
#include "physfs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// root is the real folder and point the virtual path it appears under; an empty point puts it at
// the top.
struct Mount {
  std::string root, point;
};
bool g_init = false;
bool g_links = false;
// Holds the latest failure until PHYSFS_getLastErrorCode reads it; a successful call does not
// reset it.
PHYSFS_ErrorCode g_error = PHYSFS_ERR_OK;
// Kept in search order: Resolve takes the first mount that has the name.
std::vector<Mount> g_mounts;

// Returns 0 so that callers can record the error and return failure in one statement, whether they
// return int or bool.
int Fail(PHYSFS_ErrorCode code) {
  g_error = code;
  return 0;
}

// Empty pieces are dropped, so "/a//b/" and "a/b" both give {a, b}, and an empty path gives no
// parts. Names and mount points therefore match whatever their outer slashes.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    if (j > i) parts.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

// The real file behind a mounted name; false (with the error set) when none or not allowed.
bool Resolve(const char* name, fs::path& out) {
  if (!g_init) return Fail(PHYSFS_ERR_NOT_INITIALIZED);
  std::vector<std::string> parts = Split(name ? name : "");
  // Checked before any path is built, since ".." would climb out of the mounted folder and a
  // backslash or colon could carry a foreign path syntax.
  for (auto& p : parts)
    if (p == "." || p == ".." || p.find('\\') != std::string::npos || p.find(':') != std::string::npos)
      return Fail(PHYSFS_ERR_BAD_FILENAME);
  for (const Mount& m : g_mounts) {
    std::vector<std::string> point = Split(m.point);
    // Compares whole components, so a mount at "data" matches "data/x" but not "database/x".
    if (parts.size() < point.size() || !std::equal(point.begin(), point.end(), parts.begin())) continue;
    fs::path p = m.root;
    std::error_code ec;
    bool found = true;
    // Each component below the root is tested without following links, so a linked folder in the
    // middle of a path is caught as well as a linked file at its end. A missing component moves on
    // to the next mount, but a forbidden link ends the search.
    for (size_t i = point.size(); i < parts.size(); ++i) {
      p /= parts[i];
      auto st = fs::symlink_status(p, ec);
      if (ec || !fs::exists(st)) { found = false; break; }
      if (fs::is_symlink(st) && !g_links) return Fail(PHYSFS_ERR_SYMLINK_FORBIDDEN);
    }
    if (!found) continue;
    out = p;
    return true;
  }
  return Fail(PHYSFS_ERR_NOT_FOUND);
}
}  // namespace

// Completes the type the header leaves opaque. Each handle owns its stream until PHYSFS_close.
struct PHYSFS_File {
  std::FILE* f;
};

extern "C" {

int PHYSFS_init(const char*) { g_init = true; return 1; }
int PHYSFS_isInit(void) { return g_init ? 1 : 0; }
// Forgets the mounts but keeps the symbolic link setting.
int PHYSFS_deinit(void) { g_mounts.clear(); g_init = false; return 1; }
void PHYSFS_permitSymbolicLinks(int allow) { g_links = allow != 0; }

int PHYSFS_mount(const char* newDir, const char* mountPoint, int appendToPath) {
  if (!g_init) return Fail(PHYSFS_ERR_NOT_INITIALIZED);
  std::error_code ec;
  // Something that exists but is no folder, such as a zip pack, is reported as unsupported; a
  // missing path as not found.
  if (!newDir || !fs::is_directory(newDir, ec)) return Fail(fs::exists(newDir ? newDir : "", ec) ? PHYSFS_ERR_UNSUPPORTED : PHYSFS_ERR_NOT_FOUND);
  // Mounting the same root again succeeds but changes neither its mount point nor its place in the
  // order. Roots are compared as text, so "a" and "a/" count as different.
  for (const Mount& m : g_mounts) if (m.root == newDir) return 1;
  Mount m{newDir, mountPoint ? mountPoint : ""};
  // Appended folders are searched last; otherwise the new folder goes first and hides equal names
  // in earlier mounts.
  if (appendToPath) g_mounts.push_back(m);
  else g_mounts.insert(g_mounts.begin(), m);
  return 1;
}

int PHYSFS_unmount(const char* oldDir) {
  // Needs the same text that was given to PHYSFS_mount. Returning right after the erase matters,
  // because erasing invalidates the iterator.
  for (auto it = g_mounts.begin(); it != g_mounts.end(); ++it)
    if (it->root == oldDir) { g_mounts.erase(it); return 1; }
  return Fail(PHYSFS_ERR_NOT_FOUND);
}

int PHYSFS_stat(const char* fname, PHYSFS_Stat* stat) {
  fs::path p;
  std::error_code ec;
  if (!Resolve(fname, p)) {
    // A mount point (or a folder above one) is a folder of its own.
    std::vector<std::string> parts = Split(fname ? fname : "");
    for (const Mount& m : g_mounts) {
      std::vector<std::string> point = Split(m.point);
      // With a mount at "a/b", both "a" and "a/b" count as folders even if no real one stands
      // behind them. The error test keeps bad names and forbidden links as failures.
      if (g_error == PHYSFS_ERR_NOT_FOUND && parts.size() <= point.size() && std::equal(parts.begin(), parts.end(), point.begin())) {
        *stat = PHYSFS_Stat{0, -1, -1, -1, PHYSFS_FILETYPE_DIRECTORY, 1};
        return 1;
      }
    }
    return 0;
  }
  // Does not follow links, so a permitted link is reported as a link, with size 0, and not as its
  // target.
  auto st = fs::symlink_status(p, ec);
  PHYSFS_FileType type = fs::is_symlink(st) ? PHYSFS_FILETYPE_SYMLINK
                         : fs::is_regular_file(st) ? PHYSFS_FILETYPE_REGULAR
                         : fs::is_directory(st) ? PHYSFS_FILETYPE_DIRECTORY : PHYSFS_FILETYPE_OTHER;
  PHYSFS_sint64 size = type == PHYSFS_FILETYPE_REGULAR ? static_cast<PHYSFS_sint64>(fs::file_size(p, ec)) : 0;
  *stat = PHYSFS_Stat{size, -1, -1, -1, type, 1};
  return 1;
}

// Lists the one folder Resolve picks, without merging in later mounts. A name that does not
// resolve gives an empty list, not null.
char** PHYSFS_enumerateFiles(const char* dir) {
  std::vector<std::string> names;
  fs::path p;
  if (Resolve(dir, p)) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(p, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
      names.push_back(it->path().filename().string());
  }
  // The extra zeroed slot is the null end marker that PHYSFS_freeList stops at. The list and its
  // strings come from the C allocator because that function releases them with free.
  char** list = static_cast<char**>(std::calloc(names.size() + 1, sizeof(char*)));
  for (size_t i = 0; i < names.size(); ++i) list[i] = strdup(names[i].c_str());
  return list;
}

void PHYSFS_freeList(void* listVar) {
  char** list = static_cast<char**>(listVar);
  if (!list) return;
  for (char** i = list; *i; ++i) std::free(*i);
  std::free(list);
}

PHYSFS_File* PHYSFS_openRead(const char* filename) {
  fs::path p;
  if (!Resolve(filename, p)) return nullptr;
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) { Fail(PHYSFS_ERR_IO); return nullptr; }
  return new PHYSFS_File{f};
}

// Measures by seeking to the end, then restores the position so that reading can continue where it
// was.
PHYSFS_sint64 PHYSFS_fileLength(PHYSFS_File* h) {
  long here = std::ftell(h->f);
  std::fseek(h->f, 0, SEEK_END);
  long end = std::ftell(h->f);
  std::fseek(h->f, here, SEEK_SET);
  return end;
}

PHYSFS_sint64 PHYSFS_readBytes(PHYSFS_File* h, void* buffer, PHYSFS_uint64 len) {
  // An item size of 1 makes the result a byte count, which is smaller than len when the file ends
  // first.
  return static_cast<PHYSFS_sint64>(std::fread(buffer, 1, static_cast<size_t>(len), h->f));
}

int PHYSFS_close(PHYSFS_File* h) {
  std::fclose(h->f);
  delete h;
  return 1;
}

// Reading the error clears it, so a second call in a row returns PHYSFS_ERR_OK.
PHYSFS_ErrorCode PHYSFS_getLastErrorCode(void) {
  PHYSFS_ErrorCode e = g_error;
  g_error = PHYSFS_ERR_OK;
  return e;
}

// Returns string literals, which the caller must not free.
const char* PHYSFS_getErrorByCode(PHYSFS_ErrorCode code) {
  switch (code) {
    case PHYSFS_ERR_OK: return "no error";
    case PHYSFS_ERR_NOT_INITIALIZED: return "not initialized";
    case PHYSFS_ERR_UNSUPPORTED: return "unsupported (only folders are mounted in the browser)";
    case PHYSFS_ERR_NOT_FOUND: return "not found";
    case PHYSFS_ERR_SYMLINK_FORBIDDEN: return "symbolic links are forbidden";
    case PHYSFS_ERR_BAD_FILENAME: return "bad file name";
    case PHYSFS_ERR_IO: return "i/o error";
    default: return "error";
  }
}

}  // extern "C"
