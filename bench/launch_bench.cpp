// Launch: process start to the first present of the home screen, against a bare SDL program that inits
// video, makes a window and a renderer and presents one frame. Both run as child processes on the same
// video driver (SDL's offscreen driver by default, so no display is needed; WF_LAUNCH_VIDEO overrides it)
// with the dummy audio driver; each reports the steady-clock moment of its first present on stderr, and
// the time counts from just before the process is spawned. Runs alternate; the figures are medians. The
// headline is a warm launch (pictures kept from an earlier one); a cold launch starts with an empty cache.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_report.h"

extern char** environ;

namespace {

double NowNs() {
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

// Milliseconds from spawning `argv` to the first present it reports showing `scene` (any scene when empty);
// negative if it reported none.
double MsToFirstPresent(std::vector<std::string> argv, const std::string& scene = {}) {
  const char* driver = std::getenv("WF_LAUNCH_VIDEO");
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) && std::strncmp(*e, "SDL_AUDIODRIVER=", 16)) env.emplace_back(*e);
  env.push_back(std::string("SDL_VIDEODRIVER=") + (driver ? driver : "offscreen"));
  env.push_back("SDL_AUDIODRIVER=dummy");
  env.push_back("WF_LAUNCH_PROBE=1");
  std::vector<char*> cargv, cenv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  pid_t pid = 0;
  const double start = NowNs();
  int rc = posix_spawn(&pid, cargv[0], &fa, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return -1;
  }
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Lines: "present <steady-clock ns> <scene>".
  for (size_t at = out.find("present "); at != std::string::npos; at = out.find("present ", at + 8)) {
    char* rest = nullptr;
    double ns = std::strtod(out.c_str() + at + 8, &rest);
    size_t end = out.find('\n', at);
    const char* stop = out.c_str() + (end == std::string::npos ? out.size() : end);
    std::string shown = rest && rest < stop ? std::string(static_cast<const char*>(rest), stop) : std::string();
    if (!shown.empty() && shown[0] == ' ') shown.erase(0, 1);
    if (scene.empty() || shown == scene) return (ns - start) / 1e6;
  }
  return -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_LaunchToFirstPresent(benchmark::State& state) {
  const std::string kHome = "HomeScene";
  auto scratch = std::filesystem::temp_directory_path() / ("wf_launch_bench_" + std::to_string(getpid()));
  const auto dataDir = scratch / "data", warmCache = scratch / "warm", coldCache = scratch / "cold";
  std::filesystem::create_directories(dataDir);
  auto game = [&](const std::filesystem::path& cache) {
    return std::vector<std::string>{WF_GAME_EXE, "--frames", "3", "--data-dir", dataDir.string(), "--cache-dir", cache.string()};
  };
  const std::vector<std::string> bare = {WF_LAUNCH_BARE_EXE};
  // One of each first, so all start from warm file caches (and the warm picture cache is filled).
  MsToFirstPresent(game(warmCache), kHome);
  MsToFirstPresent(bare);
  std::vector<double> warm, cold, b;
  for (auto _ : state) {
    std::error_code ec;
    std::filesystem::remove_all(coldCache, ec);  // a first launch: no pictures kept yet
    double wm = MsToFirstPresent(game(warmCache), kHome);
    double bm = MsToFirstPresent(bare);
    double cm = MsToFirstPresent(game(coldCache), kHome);
    if (wm < 0 || bm < 0 || cm < 0) {
      state.SkipWithError("a child process reported no present (is the video driver available?)");
      break;
    }
    warm.push_back(wm);
    b.push_back(bm);
    cold.push_back(cm);
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  if (warm.empty()) return;
  state.counters["game_ms"] = Median(warm);
  state.counters["cold_ms"] = Median(cold);
  state.counters["bare_ms"] = Median(b);
  wfbench::Report("launch.first_frame_ms", Median(warm), "ms");
  wfbench::Report("launch.cold_first_frame_ms", Median(cold), "ms");
  wfbench::Report("launch.bare_first_frame_ms", Median(b), "ms");
  wfbench::Report("launch.first_frame_vs_bare", Median(warm) / Median(b), "x");
  wfbench::Report("launch.cold_first_frame_vs_bare", Median(cold) / Median(b), "x");
}
BENCHMARK(BM_LaunchToFirstPresent)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
