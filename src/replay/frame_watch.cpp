// One engine system that marks frame boundaries for the recorder and feeds the player.
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "replay/frame_hooks.h"

namespace Wreckfall::Replay::FrameHooks {
namespace {

struct WatchState {
  bool installed = false;
  int64_t endedFrame = -1;  // the frame count at the last frame's end
};
WatchState& W() {
  static WatchState s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = WatchState{}; }), true);
  (void)registered;
  return s;
}

class FrameWatch final : public engine::System {
 public:
  void OnFrameBegin() override { PlayerFrameBegan(); }
  void OnRender() override {
    W().endedFrame = engine::Time::frameCount();
    RecorderFrameEnded();
    PlayerFrameEnded();
  }
  void OnShutdown() override {
    W() = WatchState{};
    Reset();
  }
};
FrameWatch g_watch;

}  // namespace

void InstallWatcher() {
  if (W().installed) return;
  engine::Engine::Get().AddSystem(&g_watch);
  W().installed = true;
  // Installed from a scene switch at a frame's end (or before the first frame).
  W().endedFrame = engine::Time::frameCount();
}

bool BetweenFrames() { return engine::Engine::Get().framePhase() == engine::Engine::FramePhase::Between; }

}  // namespace Wreckfall::Replay::FrameHooks
