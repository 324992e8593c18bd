#include "engine/media/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/platform/web_switch.h"

#if !WF_WEB
#include <unistd.h>
#endif

namespace engine {

namespace {
// Writes, flushes and closes; false with errno's text in *reason.
bool WriteStream(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, bool sync, std::string* reason) {
  std::FILE* f = std::fopen(file.string().c_str(), "wb");
  if (!f) {
    *reason = std::strerror(errno);
    return false;
  }
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  int err = errno;
  // A full disk often shows only at the flush (or, on some file systems, the sync).
  if (ok && std::fflush(f) != 0) ok = false, err = errno;
#if !WF_WEB
  if (ok && sync && fsync(fileno(f)) != 0 && errno != EINVAL && errno != EROFS) ok = false, err = errno;
#endif
  if (std::fclose(f) != 0 && ok) ok = false, err = errno;
  if (!ok) *reason = std::strerror(err);
  return ok;
}
}  // namespace

bool WriteWholeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = "Could not write " + file.string() + ": " + reason;
    return false;
  };
  if (file.empty()) return fail("no file name");
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  std::string reason;
  // Something that is not a plain file (/dev/null, a pipe) cannot be replaced by a rename: write into it.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    if (std::filesystem::is_directory(status)) return fail("it is a folder");
    return WriteStream(file, bytes, false, &reason) ? true : fail(reason);
  }
  std::filesystem::path part = file;
  part += ".part";
  if (!WriteStream(part, bytes, true, &reason)) {
    std::filesystem::remove(part, ec);
    return fail(reason);
  }
  std::filesystem::rename(part, file, ec);
  if (ec) {
    const std::string why = ec.message();
    std::filesystem::remove(part, ec);
    return fail(why);
  }
  return true;
}

}  // namespace engine
