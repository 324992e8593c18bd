#include "app/app.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <SDL.h>

#include "ads/ad_services.h"
#include "app/bootstrap.h"
#include "app/content_check.h"
#include "app/content_location.h"
#include "app/options.h"
#include "app/script_driver.h"
#include "engine/core/engine.h"
#include "engine/core/kv_store.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/launch_probe.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/presentation.h"
#include "engine/render/raster_cache.h"
#include "engine/platform/screen.h"
#include "framework/settings/contemplator.h"
#include "clips/replay_clip.h"
#include "replay/replay_file.h"
#include "replay/replay_player.h"
#include "replay/run_hash.h"
#include "ui/replay_view.h"

namespace wreckfall::app {

namespace {
constexpr const char* kFirstScene = "HomeScene";
constexpr int kDefaultHeadlessFrames = 600;

// --replay FILE: the run again, in the window with its controls, or headless to its end.
int PlayReplayCommand(const std::string& file, bool headless, int frames, const std::string& screenshot) {
  std::string error;
  std::optional<Wreckfall::Replay::ReplayRun> run = Wreckfall::Replay::ReadReplay(file, error);
  engine::Engine& e = engine::Engine::Get();
  if (run) {
    engine::SceneManager::LoadScene("PlayingScene");
    e.ActivateRequestedScene();
    e.RunFrames(3);
  }
  if (!run || !Wreckfall::Replay::Player::Begin(*run, error)) {
    std::fprintf(stderr, "wreckfall: %s\n", error.c_str());
    return 2;
  }
  // The watching view: the HUD stands aside, the keys of the view work in the window.
  Wreckfall::UI::ReplayView::Open(nullptr, [&e] { e.RequestQuit(); });
  if (headless) {
    // --frames N stops after N frames of the run (for a picture of the middle of it).
    while ((frames < 0 || Wreckfall::Replay::Player::frame() < frames) && Wreckfall::Replay::Player::StepFrame()) {}
    if (!screenshot.empty() && !engine::SaveScreenshot(screenshot)) {
      std::fprintf(stderr, "wreckfall: could not write %s\n", screenshot.c_str());
      return 1;
    }
    std::printf("{\"frames\": %d, \"diverged_at\": %d, \"run_hash\": \"%016llx\", \"state_hash\": \"%016llx\"}\n",
                Wreckfall::Replay::Player::frame(), Wreckfall::Replay::Player::divergedAt(),
                static_cast<unsigned long long>(Wreckfall::Replay::RunStateHash()),
                static_cast<unsigned long long>(e.StateHash()));
    return Wreckfall::Replay::Player::divergedAt() ? 1 : 0;
  }
  engine::RunMainLoop([&e] {
    if (!Wreckfall::UI::ReplayView::DisplayFrame()) e.RunFrame();
    return !e.quitRequested();
  });
  return 0;
}

}  // namespace

int Main(int argc, char** argv) {
  engine::LaunchProbe::Mark("main");
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto opts = ParseOptions(args, error);
  if (!opts) {
    std::fprintf(stderr, "wreckfall: %s\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  if (opts->help) { std::cout << UsageText(); return 0; }
  if (opts->version) { std::cout << "wreckfall " << WF_VERSION << "\n"; return 0; }
  if (opts->verbose) Vorlo::Contemplator::SetVerbose(true);
  if (opts->contentDir.empty()) opts->contentDir = ShippedContentDir().string();
  if (opts->checkContent) return CheckContentCommand(opts->contentDir, std::cout);

  if (!opts->script.empty()) {
    ScriptOptions so;
    so.dataDir = opts->dataDir;
    so.contentDir = opts->contentDir;
    if (opts->seedGiven) so.seed = opts->seed;
    so.width = opts->width;
    so.height = opts->height;
    return RunScript(opts->script, so);
  }

  BootOptions bo;
  bo.headless = opts->headless;
  bo.seed = opts->seed;
  bo.contentDir = opts->contentDir;
  bo.inMemoryStore = false;
  bo.dataDir = opts->dataDir;
  // A run given its own data folder keeps its cache there too, away from the player's.
  if (!opts->cacheDir.empty()) bo.cacheDir = opts->cacheDir;
  else if (!opts->dataDir.empty()) bo.cacheDir = std::filesystem::path(opts->dataDir) / "cache";
  else bo.cacheDir = engine::RasterCache::DefaultFolder();
  bo.width = opts->width;
  bo.height = opts->height;
  BootGame(bo);
  engine::LaunchProbe::Mark("booted");
  // A save that cannot be kept is told in the window as well as in the log line written at its opening.
  if (!bo.headless && !engine::KeyValueStore::notice().empty())
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Wreckfall", engine::KeyValueStore::notice().c_str(), nullptr);
  if (opts->fullscreen && !bo.headless) engine::Screen::SetFullScreen(true);
  // The player's game shows ads; headless runs show them only when a script asks.
  if (!bo.headless) Wreckfall::Ads::StartAdServices(bo.seed);

  if (!opts->clip.empty()) {
    Wreckfall::Clips::ClipSettings cs;
    if (std::filesystem::path(opts->clip).extension() == ".webp") cs.format = Wreckfall::Clips::ClipFormat::Webp;
    Wreckfall::Clips::ReplayClipResult clip = Wreckfall::Clips::SaveReplayClip(opts->replay, opts->clip, cs);
    ShutdownGame();
    if (!clip.written) {
      std::fprintf(stderr, "wreckfall: no clip: %s\n", clip.error.c_str());
      return clip.frames == 0 && !clip.error.empty() ? 2 : 1;
    }
    if (!clip.warning.empty()) std::fprintf(stderr, "wreckfall: warning: %s\n", clip.warning.c_str());
    std::printf("wreckfall: clip of %d frames written to %s\n", clip.frames, opts->clip.c_str());
    return 0;
  }
  if (!opts->replay.empty()) {
    int rc = PlayReplayCommand(opts->replay, bo.headless, opts->frames, opts->screenshot);
    ShutdownGame();
    return rc;
  }

  std::string scene = opts->scene.empty() ? kFirstScene : opts->scene;
  if (!engine::SceneManager::LoadScene(scene) && !opts->scene.empty()) {
    std::fprintf(stderr, "wreckfall: no scene named '%s'\n", scene.c_str());
    ShutdownGame();
    return 2;
  }
  engine::Engine& e = engine::Engine::Get();
  e.ActivateRequestedScene();  // the first present shows the scene, not an empty frame
  engine::LaunchProbe::Mark("scene");
  if (bo.headless) {
    e.RunFrames(opts->frames >= 0 ? opts->frames : kDefaultHeadlessFrames);
  } else if (opts->frames >= 0) {
    e.RunFrames(opts->frames);
  } else {
    engine::RunMainLoop([&e] {
      // While a replay is watched its view runs the frames (paused, slowed or scrubbed).
      if (!Wreckfall::UI::ReplayView::DisplayFrame()) e.RunFrame();
      return !e.quitRequested();
    });
  }
  int rc = 0;
  if (!opts->screenshot.empty() && !engine::SaveScreenshot(opts->screenshot)) {
    std::fprintf(stderr, "wreckfall: could not write %s\n", opts->screenshot.c_str());
    rc = 1;
  }
  if (bo.headless)
    std::printf("{\"frames\": %lld, \"simulated_seconds\": %.3f, \"state_hash\": \"%016llx\"}\n",
                static_cast<long long>(engine::Time::frameCount()), engine::Time::time(),
                static_cast<unsigned long long>(e.StateHash()));
  ShutdownGame();
  return rc;
}

}  // namespace wreckfall::app
