// The replay view's on-screen controls (template "UI/ReplayControls"): pause/play (at the end: play from
// the start), the three speeds with
// the chosen one marked, a scrub bar that seeks where it is tapped or dragged (the knob at the frame shown,
// the time beside it), the camera's way back to the recording, and close. Taps and drags work by mouse and
// by touch alike; every press goes to the watching view, which acts on it between frames.
//
// Widgets: "bt_pause" (children "pause", "play"), "bt_speed_25", "bt_speed_50", "bt_speed_100" (child "on"
// while chosen, "label"), "Scrub" (its "Range" with "fill" and "knob"), "txt_time", "bt_camera", "bt_close".
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
struct PointerEventData;
}  // namespace engine

namespace Wreckfall::UI {

class ReplayViewControls : public engine::Component {
 public:
  WF_COMPONENT_NAME(ReplayViewControls)
  // Shows the view's state: called by the view before each window frame (a paused frame runs no updates)
  // and after each played one.
  void Refresh();
  void LateUpdate() override { Refresh(); }

  // The frame a point on the screen stands for along the bar (clamped to the run).
  int FrameAt(engine::Vec2 screen) const;

 private:
  void Wire();
  void Scrub(engine::PointerEventData& e);

  bool wired_ = false;
  engine::Weak<engine::GameObject> pause_, play_, range_, fill_, knob_;
  engine::Weak<engine::Text> time_;
  engine::Weak<engine::Button> camera_;
  struct Speed {
    float speed;
    engine::Weak<engine::GameObject> on;
    engine::Weak<engine::Text> label;
  };
  std::vector<Speed> speeds_;
  std::vector<engine::Weak<engine::Button>> buttons_;
  // The run's clock at every frame, for the time shown.
  const void* timedRun_ = nullptr;
  std::vector<double> secondsAt_;
};

}  // namespace Wreckfall::UI
