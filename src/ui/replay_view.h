// Watching a run again, in the window: the recorded run plays with pause, slow motion (0.25x, 0.5x, 1x),
// scrubbing, and a free camera (drag with the mouse or a finger, zoom with the wheel) while it plays. The HUD
// and the results screen stand aside until the view closes.
//
// On screen (ui/replay_view_controls.h): pause/play, the speeds, a scrub bar, the camera's reset, close.
// Keys: P pauses, 1 / 2 / 3 play at 0.25x / 0.5x / 1x, Left / Right scrub a second back or on, C gives the
// camera back to the recording, Q or Backspace closes.
//
// Seeking and closing run frames of their own, so when asked inside a frame (a tap on a control) they are
// done before the next window frame.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class GameObject;
}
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
  // While the scrub bar is held the run stands at the frame scrubbed to.
  static void HoldScrub(bool held);
  // The camera back to the recording's (after a drag or zoom of the viewer's own).
  static void ResetCamera();
  static bool paused();
  static float speed();
  static bool scrubHeld();
  // The on-screen controls while the view is open (not while filming), or nullptr.
  static engine::GameObject* controls();
};

}  // namespace Wreckfall::UI
