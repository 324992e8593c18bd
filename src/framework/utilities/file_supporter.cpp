/*
 * Passes text resources to a callback and writes byte or text content to files under the data
 * folder. Both WriteFile forms end in Write, which resolves the path, makes its folders, resolves
 * it again, clears an old file if allowed and then creates a new one. ResolveInDataFolder decides
 * where a path lands, and nothing is written unless it gives a result.
 */
#include "framework/utilities/file_supporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "framework/settings/contemplator.h"
#include "framework/utilities/supporter.h"

namespace fs = std::filesystem;

namespace Vorlo::FileSupporter {
namespace {

// Compares whole path components, not characters: with root /data, /data/a passes, while
// /database/a fails at the first differing component and /data itself fails because nothing
// follows the root.
bool IsStrictlyInside(const fs::path& p, const fs::path& root) {
  auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
  return r == root.end() && q != p.end();
}

// One write call may take only part of the data, so the loop advances by what was accepted. A call
// interrupted by a signal is simply repeated.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool Write(std::string_view path, const uint8_t* data, size_t size, bool replace) {
  auto target = ResolveInDataFolder(path);
  if (!target) {
    Contemplator::W("FileSupporter refused to write", std::string(path) + ":", "the path leaves the data folder.");
    return false;
  }
  std::error_code ec;
  fs::create_directories(target->parent_path(), ec);
  // The folders just made (or found) must still lie inside the data folder.
  if (ec || !ResolveInDataFolder(path)) {
    Contemplator::W("FileSupporter could not prepare the folder of", std::string(path));
    return false;
  }
  // symlink_status looks at a link itself, so a dangling link also counts as existing and is
  // removed rather than followed.
  if (fs::exists(fs::symlink_status(*target))) {
    // This refusal is silent, unlike the others, since an existing file is an expected outcome
    // here.
    if (!replace) return false;
    fs::remove(*target, ec);
    if (ec) {
      Contemplator::W("FileSupporter could not replace", std::string(path) + ":", ec.message());
      return false;
    }
  }
  // O_EXCL | O_NOFOLLOW: never write through a link that appeared in the meantime.
  int fd = ::open(target->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    Contemplator::W("FileSupporter could not create", std::string(path));
    return false;
  }
  bool ok = WriteAll(fd, data, size);
  // close stands first in the condition so that the descriptor is released even after a failed
  // write; its own failure also makes the result false.
  ok = ::close(fd) == 0 && ok;
  if (!ok) Contemplator::W("FileSupporter could not write all of", std::string(path));
  return ok;
}

}  // namespace

void ReadResourcesText(std::string_view path, const std::function<void(const std::string&)>& callback) {
  if (!callback) return;
  for (const std::string& text : engine::Resources::LoadAllTexts(path)) callback(text);
}

fs::path dataFolder() { return engine::Engine::Get().options().dataDir; }

std::optional<fs::path> ResolveInDataFolder(std::string_view path) {
  fs::path root = dataFolder();
  if (root.empty() || Supporter::IsStrNull(path)) return std::nullopt;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return std::nullopt;
  fs::path rel(path);
  // has_filename turns away paths such as "exports/" that name only a folder.
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory() || !rel.has_filename()) return std::nullopt;
  for (const fs::path& part : rel)
    if (part == "..") return std::nullopt;
  std::error_code ec;
  // Resolving has a side effect: it creates the data folder. The error code is overwritten by the
  // next call, which decides the outcome.
  fs::create_directories(root, ec);
  fs::path canonicalRoot = fs::weakly_canonical(root, ec);
  if (ec) return std::nullopt;
  // Following every link that exists on the way shows where the write would really land.
  fs::path resolved = fs::weakly_canonical(canonicalRoot / rel, ec);
  if (ec || !IsStrictlyInside(resolved, canonicalRoot)) return std::nullopt;
  return resolved;
}

bool WriteFile(std::string_view path, const std::vector<uint8_t>& bytes, bool replaceAllowed) {
  return Write(path, bytes.data(), bytes.size(), replaceAllowed);
}

bool WriteFile(std::string_view path, std::string_view text, bool isReplace) {
  return Write(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), isReplace);
}

}  // namespace Vorlo::FileSupporter
