// The scripted-session driver: runs a session described in JSON (choose items, place props, push, wait
// for the run to end, take screenshots) headless on the virtual clock and prints one JSON result on
// stdout. The format is documented in docs/script-format.md.
//
// The whole script is checked before the game starts (not JSON, an unknown action, a missing or mistyped
// field, an unknown id): a bad script exits 2 with a message naming the step, and nothing is written to
// the save.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace wreckfall::app {

struct ScriptOptions {
  std::filesystem::path dataDir;     // the save's folder; empty: the player's data folder
  std::filesystem::path contentDir;  // empty: the built-in content folder
  std::optional<uint64_t> seed;      // overrides the script's "seed"
  bool inMemoryStore = false;        // tests: keep the save in memory
  int width = 1280, height = 720;    // screenshot size
};

// A script is a few kB; anything larger than this is refused before it is parsed (exit 2).
constexpr size_t kMaxScriptBytes = 4u << 20;

// Exit codes: 0 done, 1 the session ran but a step failed at run time (for example a screenshot could
// not be written), 2 a bad script or a file that cannot be read.
int RunScript(const std::filesystem::path& scriptFile, const ScriptOptions& options);
// The same on script text; the result goes to out, messages to err.
int RunScriptText(std::string_view scriptText, const ScriptOptions& options, std::ostream& out, std::ostream& err);
// Checks a script against the content without starting the game: empty when good, else the message that
// a bad script exits 2 with. For tools and the fuzzer.
std::string CheckScriptText(std::string_view scriptText, const ScriptOptions& options);

}  // namespace wreckfall::app
