// Watching a run again, in the window: the recorded run plays with pause, slow motion (0.25x, 0.5x, 1x),
// scrubbing, and a free camera (drag with the mouse or a finger, zoom with the wheel) while it plays. The HUD
// and the results screen stand aside until the view closes.
//
// Keys: P pauses, 1 / 2 / 3 play at 0.25x / 0.5x / 1x, Left / Right scrub a second back or on, C gives the
// camera back to the recording, Q or Backspace closes. There are no on-screen controls yet.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace Wreckfall::Replay {
struct ReplayRun;
}

namespace Wreckfall::UI {

class ReplayView {
 public:
  // Starts watching the run (or the one the player is playing already when run is null).
  static bool Open(const Replay::ReplayRun* run, std::function<void()> onClose = {});
  // Films the run into a clip file instead of showing it: the run plays as fast as it can be drawn, the
  // controls do nothing, and onDone gets the outcome (true and the file, or false and the reason).
  static bool OpenForClip(const Replay::ReplayRun& run, const std::filesystem::path& file,
                          std::function<void(bool written, const std::string& message)> onDone);
  static bool filming();
  static bool open();
  // The window's frame while the view is open: the controls, then a played frame or a still one. False
  // when the view is closed (the game's own frame runs instead).
  static bool DisplayFrame();
  static void Close();

  static void SetPaused(bool paused);
  static void SetSpeed(float speed);  // 0.25, 0.5 or 1
  static void ScrubTo(int frame);
  static bool paused();
  static float speed();
};

}  // namespace Wreckfall::UI
