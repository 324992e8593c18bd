#include "engine/platform/main_loop.h"

#include "engine/platform/web_switch.h"

#if WF_WEB
#include <emscripten.h>

#include "engine/core/kv_store.h"
#include "engine/core/time.h"
#endif

namespace engine {

#if WF_WEB
namespace {
std::function<bool()> g_frame;
bool g_saveChanged = false;
bool g_firstFrameDone = false;

void WebFrame() {
  if (!g_frame()) {
    emscripten_cancel_main_loop();
    return;
  }
  if (!g_firstFrameDone) {
    g_firstFrameDone = true;
    EM_ASM({ if (Module.wfFirstFrame) Module.wfFirstFrame(); });
  }
  if (!g_saveChanged) return;
  g_saveChanged = false;
  // The page's own code writes the data folder back to IndexedDB, one write at a time.
  EM_ASM({ if (Module.wfSyncSave) Module.wfSyncSave(); });
}
}  // namespace

void RunMainLoop(std::function<bool()> frame) {
  g_frame = std::move(frame);
  KeyValueStore::SetCommitListener([](const std::vector<std::string>&) { g_saveChanged = true; });
  // A timer, not the display's refresh: a hidden or headless page still advances.
  int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
  emscripten_set_main_loop(WebFrame, 0, 0);
  emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1000 / fps);
  emscripten_exit_with_live_runtime();
}
#else
void RunMainLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}
#endif

}  // namespace engine
