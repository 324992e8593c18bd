#include "app/app.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace wreckfall::app {

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto opts = ParseOptions(args, error);
  if (!opts) {
    std::fprintf(stderr, "wreckfall: %s\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  if (opts->help) { std::cout << UsageText(); return 0; }
  if (opts->version) { std::cout << "wreckfall " << WF_VERSION << "\n"; return 0; }

  engine::EngineOptions eo;
  eo.headless = opts->headless;
  eo.virtualClock = opts->headless;
  eo.seed = opts->seed;
  if (!opts->contentDir.empty()) eo.contentRoots = {opts->contentDir};
  eo.inMemoryStore = false;
  eo.dataDir = opts->dataDir.empty() ? std::filesystem::path("wreckfall-data") : std::filesystem::path(opts->dataDir);
  engine::Engine& e = engine::Engine::Get();
  e.Init(eo);
  if (!opts->scene.empty() && !engine::SceneManager::LoadScene(opts->scene)) {
    std::fprintf(stderr, "wreckfall: no scene named '%s'\n", opts->scene.c_str());
    e.Shutdown();
    return 2;
  }
  int frames = opts->frames >= 0 ? opts->frames : 600;
  e.RunFrames(frames);
  std::printf("{\"frames\": %lld, \"simulated_seconds\": %.3f, \"state_hash\": \"%016llx\"}\n",
              static_cast<long long>(engine::Time::frameCount()), engine::Time::time(),
              static_cast<unsigned long long>(e.StateHash()));
  e.Shutdown();
  return 0;
}

}  // namespace wreckfall::app
