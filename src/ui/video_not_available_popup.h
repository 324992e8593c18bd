// A short notice that no video is available: the panel darkens and the text fades in, stays half a
// second and fades out (in real time), then the popup hides again. One per scene; a second call while it
// shows is ignored.
#pragma once
#include "engine/core/templates.h"
#include "ui/base_ui.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Wreckfall::UI {

class VideoNotAvailablePopup : public BaseUI<VideoNotAvailablePopup> {
 public:
  WF_COMPONENT_NAME(VideoNotAvailablePopup)
  static constexpr float kPanelAlpha = 0.7f;

  engine::Weak<engine::Image> panel;
  engine::Weak<engine::Text> videoNotAvailableText;

  void ShowVideoNotAvailableText();
  // Shows the notice through the scene's popup, if there is one.
  static void ShowIfPresent();

  // Not the base creation hook: a duplicate removes itself instead of taking over.
  void Awake() override;
  // No pop-in.
  void OnEnable() override {}
};

}  // namespace Wreckfall::UI
