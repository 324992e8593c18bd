// Inside the replay folder: what the frame watcher calls at every frame's start and end.
#pragma once

namespace Wreckfall::Replay::FrameHooks {
void InstallWatcher();
// True between a frame's end and the next frame's start (a script step, a test's direct call).
bool BetweenFrames();
void RecorderFrameEnded();
void PlayerFrameBegan();
void PlayerFrameEnded();
void Reset();
}  // namespace Wreckfall::Replay::FrameHooks
