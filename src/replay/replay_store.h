// Where finished runs are kept: per map the best run (replaced only by a higher score) and the last ten,
// under "replays" in the data folder (in memory when the save is, as in tests). Map ids become folder names
// escaped, so no id can reach outside that folder.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "replay/replay_file.h"

namespace Wreckfall::Replay {

class ReplayStore {
 public:
  static constexpr int kLastRuns = 10;

  // Keeps a finished run; false (and nothing kept) when it cannot be written.
  static bool Keep(const ReplayRun& run);
  // The map's best run; nothing (and why in error) when there is none or it cannot be played.
  static std::optional<ReplayRun> Best(const std::string& mapId, std::string& error);
  // The map's last runs, newest first (unreadable files skipped).
  static std::vector<ReplayRun> Last(const std::string& mapId);
  // Writes the run to a file of the player's choosing.
  static bool Export(const ReplayRun& run, const std::filesystem::path& file, std::string& error);

  // The folder that holds every map's replays; empty when they are kept in memory.
  static std::filesystem::path Folder();
  // An id as a file name: letters, digits, '-' and '_' kept, every other byte as %XX; empty for an id too
  // long to be one.
  static std::string SafeName(const std::string& id);
};

}  // namespace Wreckfall::Replay
