#include "app/bootstrap.h"

#include <SDL.h>

#include "app/content_packs.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/presentation.h"
#include "engine/render/launch_pictures.h"
#include "engine/render/raster_cache.h"
#include "engine/ui/launch_glyphs.h"
#include "engine/ui/ui_system.h"
#include "framework/economy/game_starter.h"
#include "framework/scheduler/frame_counter.h"

namespace fs = std::filesystem;

namespace wreckfall::app {

void BootGame(const BootOptions& o) {
  engine::EngineOptions eo;
  eo.headless = o.headless;
  eo.virtualClock = o.headless;
  eo.seed = o.seed;
  eo.inMemoryStore = o.inMemoryStore;
  eo.dataDir = o.dataDir;
  if (!o.inMemoryStore && eo.dataDir.empty()) {
    // The player's data folder, where the platform keeps application data.
    if (char* pref = SDL_GetPrefPath("Wreckfall", "wreckfall")) {
      eo.dataDir = pref;
      SDL_free(pref);
    } else {
      eo.dataDir = "wreckfall-data";
    }
  }
  if (!o.contentDir.empty()) eo.contentRoots = {o.contentDir};
  engine::Engine::Get().Init(eo);
  engine::RasterCache::SetFolder(o.cacheDir);
  // The player's own content packs, over the shipped content (never for an in-memory save: tests).
  if (!o.inMemoryStore)
    MountContentPacks(eo.dataDir / "packs", o.contentDir.empty() ? fs::path(WF_DEFAULT_CONTENT_DIR) : o.contentDir);
  // The pictures and glyphs the last launch showed first are made on loader threads while the window is.
  if (!o.headless) engine::LaunchPictures::Start(o.cacheDir);
  if (!o.headless) engine::LaunchGlyphs::Start(o.cacheDir);
  engine::InstallPhysics();
  engine::PresentationOptions po;
  po.headless = o.headless;
  po.width = o.width;
  po.height = o.height;
  // Headless runs draw only when a picture is asked for.
  po.renderEveryFrame = !o.headless;
  engine::InstallPresentation(po);
  engine::InstallUI();
  engine::InstallAudio(o.headless);
  Vorlo::FrameCounter::StartFrameCounter();
  Vorlo::GameStarter::DistributeStarterInventoryItem();
}

void ShutdownGame() { engine::Engine::Get().Shutdown(); }

}  // namespace wreckfall::app
