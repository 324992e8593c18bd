// Plays a recorded run again in the playing scene: the scene is rebuilt as the run's reset built it (clock,
// random state, items, slow motion's memory), then every recorded frame runs with its own clock step and
// every input is fed to the same game entry point at the same place in the same frame. The run's state
// hash is checked against the recording after every frame. Watching a run changes nothing outside it:
// no gold, scores or analytics, and the clock and random state are put back when it ends.
//
// Seeking re-simulates from the run's start, neither drawn nor heard nor paced (no snapshots are kept).
#pragma once
#include <functional>
#include <string>

#include "replay/replay_file.h"

namespace Wreckfall::Replay {

class Player {
 public:
  static bool active();
  // Sets the run up to its frame 0. False, with a message and nothing changed, when the run cannot be
  // played here (no playing scene, an id this content does not have).
  static bool Begin(const ReplayRun& run, std::string& error);
  // Plays the next frame; false once the last playable frame has been shown.
  static bool StepFrame();
  // Goes to a frame (0 .. lastFrame) by re-simulating, without drawing.
  static void Seek(int frame);
  // Back to the scene as Begin found it (the run cleared, the clock and random state put back).
  static void End();

  static int frame();
  static int lastFrame();  // the last frame that can be shown: the one before the run completed
  // Where watching starts: the frame before the push (props being placed are not watched again); 0 for
  // a run that was never pushed.
  static int firstFrame();
  static const ReplayRun* run();
  // The first frame whose state differed from the recording, or 0.
  static int divergedAt();
  // While the viewer moves the camera freely, the recorded camera moves are not applied.
  static void SetFreeCamera(bool on);
  static bool freeCamera();
};

// For clips: plays a replay file headless from start to end and calls onFrame after each frame with the
// run's game time (the frame is ready to be drawn, e.g. by engine::SaveScreenshot or an offscreen capture).
// The caller has booted the game; the playing scene is loaded here when it is not open. Returns false with
// the message when the file cannot be played or the replay left its recording; the scene is put back.
bool PlayReplayFile(const std::string& file, const std::function<void(float gameTime)>& onFrame, std::string& error);

}  // namespace Wreckfall::Replay
