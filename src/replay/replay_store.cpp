/*
 * Keeps finished runs per map: the best by score and the latest few. Folder decides where they
 * live. An empty path means the in-process map behind Memory(), otherwise each map has a folder
 * named by SafeName, holding best.json and numbered last files. Keep writes both kinds and prunes
 * the old ones; Best and Last read them back by the same rules, so a change to the naming must
 * suit all three.
 */
#include "replay/replay_store.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace Wreckfall::Replay {
namespace fs = std::filesystem;
namespace {

// Counts the id before escaping. As a byte can become three characters, a folder name may reach
// 192.
constexpr size_t kMaxIdBytes = 64;

struct MapRuns {
  std::optional<ReplayRun> best;
  std::deque<ReplayRun> last;  // newest first
};
// Keyed by the map id itself rather than its escaped name. A process reset empties it.
std::map<std::string, MapRuns>& Memory() {
  static std::map<std::string, MapRuns> m;
  static const bool registered = (engine::ProcessState::RegisterReset([] { m.clear(); }), true);
  (void)registered;
  return m;
}

// "last-000012.json" -> 12; -1 for any other name.
long LastNumber(const fs::path& file) {
  std::string n = file.filename().string();
  // The 16 characters are "last-" (5), six digits and ".json" (5), so the substr calls below stay
  // in range.
  if (n.size() != 16 || n.rfind("last-", 0) != 0 || n.substr(11) != ".json") return -1;
  long v = 0;
  for (char c : n.substr(5, 6)) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Newest first, judged by the number in the name and not by file times. A missing folder sets ec
// and gives an empty list instead of throwing.
std::vector<std::pair<long, fs::path>> LastFiles(const fs::path& folder) {
  std::vector<std::pair<long, fs::path>> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (long n = LastNumber(it->path()); n >= 0) files.emplace_back(n, it->path());
  std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.first > b.first; });
  return files;
}

}  // namespace

// Turns an id into a folder name, or an empty string if it is empty or too long. Other bytes
// become % and two hex digits: "a b" gives "a%20b" and ".." gives "%2E%2E", so it cannot climb out
// of the folder. Since % is escaped too, different ids keep different names.
std::string ReplayStore::SafeName(const std::string& id) {
  if (id.empty() || id.size() > kMaxIdBytes) return {};
  std::string out;
  // Read as unsigned, so a byte above 127 prints as two digits and fits hex with its end mark.
  for (unsigned char c : id) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

fs::path ReplayStore::Folder() {
  const engine::EngineOptions& o = engine::Engine::Get().options();
  if (o.inMemoryStore || o.dataDir.empty()) return {};
  return o.dataDir / "replays";
}

bool ReplayStore::Keep(const ReplayRun& run) {
  std::string name = SafeName(run.map);
  if (name.empty()) return false;
  fs::path root = Folder();
  if (root.empty()) {
    MapRuns& m = Memory()[run.map];
    // An equal score keeps the earlier best.
    if (!m.best || run.totalScore > m.best->totalScore) m.best = run;
    m.last.push_front(run);
    while (m.last.size() > static_cast<size_t>(kLastRuns)) m.last.pop_back();
    return true;
  }
  fs::path folder = root / name;
  std::string error;
  // The best is replaced only by a higher score; a best this build cannot read any more gives way.
  std::string readError;
  std::optional<ReplayRun> best = ReadReplay(folder / "best.json", readError);
  bool ok = true;
  if (!best || run.totalScore > best->totalScore) ok = WriteReplay(run, folder / "best.json", error);
  auto files = LastFiles(folder);
  // One above the highest number present: after last-000012.json comes last-000013.json.
  long next = files.empty() ? 0 : files.front().first + 1;
  if (next > 999999) next = 0;  // the numbers wrap after a million runs; old files are dropped below
  char file[32];  // room for any long, though the numbers stay under a million
  std::snprintf(file, sizeof file, "last-%06ld.json", next);
  // The write stands before ok, so the run is still kept among the last ones when writing the best
  // failed.
  ok = WriteReplay(run, folder / file, error) && ok;
  files = LastFiles(folder);
  std::error_code ec;
  // The list is newest first, so everything from kLastRuns on is the oldest. A file that cannot be
  // removed is passed over and tried again at the next run.
  for (size_t i = kLastRuns; i < files.size(); ++i) fs::remove(files[i].second, ec);
  if (!ok) engine::Log::Warning("replay not kept: " + error);
  return ok;
}

std::optional<ReplayRun> ReplayStore::Best(const std::string& mapId, std::string& error) {
  std::string name = SafeName(mapId);
  if (name.empty()) {
    error = "no replay for this map";
    return std::nullopt;
  }
  fs::path root = Folder();
  if (root.empty()) {
    auto it = Memory().find(mapId);
    if (it == Memory().end() || !it->second.best) {
      error = "no replay for this map";
      return std::nullopt;
    }
    return it->second.best;
  }
  std::error_code ec;
  // Looked for first, so a map without a best gets this message and a damaged file gets the one
  // from ReadReplay.
  if (!fs::exists(root / name / "best.json", ec)) {
    error = "no replay for this map";
    return std::nullopt;
  }
  return ReadReplay(root / name / "best.json", error);
}

std::vector<ReplayRun> ReplayStore::Last(const std::string& mapId) {
  std::vector<ReplayRun> out;
  std::string name = SafeName(mapId);
  if (name.empty()) return out;
  fs::path root = Folder();
  if (root.empty()) {
    auto it = Memory().find(mapId);
    if (it != Memory().end()) out.assign(it->second.last.begin(), it->second.last.end());
    return out;
  }
  for (auto& [n, file] : LastFiles(root / name)) {
    std::string error;
    // A file that cannot be read is left out, so the result may be shorter than the number of
    // files.
    if (auto r = ReadReplay(file, error)) out.push_back(std::move(*r));
  }
  return out;
}

bool ReplayStore::Export(const ReplayRun& run, const fs::path& file, std::string& error) {
  if (file.empty()) {
    error = "no file name to export the replay to";
    return false;
  }
  return WriteReplay(run, file, error);
}

}  // namespace Wreckfall::Replay
