#include "engine/platform/launch_list.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "engine/core/resources.h"

namespace engine::LaunchList {
namespace fs = std::filesystem;

namespace {
// A launch's own lists are a few hundred lines: anything bigger is not one.
constexpr size_t kMaxListBytes = 1u << 20;
}  // namespace

std::string ReadKept(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

std::string ReadShipped(const char* resourcePath) {
  auto file = Resources::ResolveSilently(resourcePath, {".txt"});
  auto text = file ? Resources::ReadBytes(*file) : std::nullopt;
  return text && text->size() <= kMaxListBytes ? *text : std::string();
}

void Keep(const fs::path& file, const std::string& text, const std::string& kept) {
  if (file.empty() || text == kept) return;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // The process id keeps two running games from writing the same temporary file, and staying in
  // the target's folder lets the rename replace the old list in one step.
  const fs::path temp = file.string() + ".tmp" + std::to_string(::getpid());
  bool ok;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    ok = !out.fail();
  }
  if (ok) fs::rename(temp, file, ec);
  if (!ok || ec) fs::remove(temp, ec);
}

}  // namespace engine::LaunchList
