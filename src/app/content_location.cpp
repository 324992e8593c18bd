#include "app/content_location.h"

#include <system_error>

namespace fs = std::filesystem;

namespace wreckfall::app {

fs::path ShippedContentDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path installed = exe.parent_path().parent_path() / "share" / "wreckfall";
    // The catalogues are the one folder every content tree has.
    if (fs::is_directory(installed / "Configs", ec)) return installed;
  }
  return WF_DEFAULT_CONTENT_DIR;
}

}  // namespace wreckfall::app
