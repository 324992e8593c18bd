/*
 * Decides which content packs go over the shipped content and makes the result the engine's
 * content roots. Folders and zips are gathered and sorted, then each is checked on top of the
 * shipped tree and its lines are compared with those of the shipped tree alone. Only packs that
 * add no new line join the roots.
 */
#include "app/content_packs.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "app/content_check.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace fs = std::filesystem;

namespace wreckfall::app {
namespace {
std::set<std::string> Lines(const ContentReport& r) {
  std::set<std::string> out;
  for (auto& p : r.problems) out.insert(FormatProblem(p));
  return out;
}
}  // namespace

std::vector<PackVerdict> MountContentPacks(const fs::path& packsFolder, const fs::path& shipped) {
  std::vector<PackVerdict> verdicts;
  std::error_code ec;
  if (!fs::is_directory(packsFolder, ec)) return verdicts;
  std::vector<fs::path> packs;
  for (auto& e : fs::directory_iterator(packsFolder, ec)) {
    if (e.is_symlink(ec)) continue;  // a link could lead anywhere
    if (e.is_directory(ec) || (e.is_regular_file(ec) && e.path().extension() == ".zip")) packs.push_back(e.path());
  }
  // Directory order is unspecified, and the order here decides which pack wins.
  std::sort(packs.begin(), packs.end());
  if (packs.empty()) return verdicts;

  // Problems the shipped content has already are not a pack's doing.
  const std::set<std::string> shippedLines = Lines(CheckContent({shipped}));
  std::vector<fs::path> roots;
  for (const fs::path& pack : packs) {
    PackVerdict v;
    v.pack = pack;
    for (const std::string& line : Lines(CheckContent({pack, shipped})))
      if (!shippedLines.count(line)) v.problems.push_back(line);
    v.mounted = v.problems.empty();
    if (v.mounted) {
      roots.push_back(pack);
    } else {
      engine::Log::Warning("content pack '" + pack.filename().string() + "' refused: " +
                           std::to_string(v.problems.size()) + " problem(s)");
      for (auto& line : v.problems) engine::Log::Warning("  " + line);
    }
    verdicts.push_back(std::move(v));
  }
  // The first root wins, so shipped goes last: accepted packs a and b.zip give a, b.zip, shipped.
  roots.push_back(shipped);
  engine::Resources::SetRoots(roots);
  return verdicts;
}

}  // namespace wreckfall::app
