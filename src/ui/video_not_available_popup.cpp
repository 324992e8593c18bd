/*
 * Runs the notice as one chain: the text's fade-in starts the fade-out, and the end of the
 * fade-out deactivates the object. That active state doubles as the busy flag, so the final hide
 * is what allows the next showing. A missing panel or text is skipped without breaking the chain.
 */
#include "ui/video_not_available_popup.h"

#include "engine/core/component_contract.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {

void VideoNotAvailablePopup::Awake() {
  if (VideoNotAvailablePopup* other = instance(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  Vorlo::UBehavior<VideoNotAvailablePopup>::Awake();
  panel = gameObject()->GetComponent<engine::Image>();
  videoNotAvailableText = Widgets::Find<engine::Text>(gameObject(), "videoIsNotAvailableText");
}

void VideoNotAvailablePopup::ShowVideoNotAvailableText() {
  if (gameObject()->activeSelf()) return;
  engine::Image* p = panel.get();
  engine::Text* t = videoNotAvailableText.get();
  // Cleared before activation, so the alpha left from the design or the last showing never flashes
  // up.
  if (p) p->SetAlpha(0);
  if (t) t->SetAlpha(0);
  gameObject()->SetActive(true);
  if (p) engine::Tweens::Fade(*p, kPanelAlpha, 0.05f).SetEase(engine::Ease::InSine);
  auto fadeOut = [this] {
    // Both fades last equally long, so hiding after whichever was started last suits both.
    engine::Tween last;
    if (engine::Image* p2 = panel.get())
      last = engine::Tweens::Fade(*p2, 0, 0.3f).SetDelay(0.5f).SetEase(engine::Ease::OutSine).SetUpdate(true);
    if (engine::Text* t2 = videoNotAvailableText.get())
      last = engine::Tweens::Fade(*t2, 0, 0.3f).SetDelay(0.5f).SetEase(engine::Ease::OutSine).SetUpdate(true);
    engine::Weak<engine::GameObject> self = gameObject();
    auto hide = [self] {
      if (engine::GameObject* g = self.get()) g->SetActive(false);
    };
    if (last.IsActive()) last.OnComplete(hide);
    else engine::Tweens::DelayedCall(0.8f, hide, true);
  };
  if (t) engine::Tweens::Fade(*t, 1, 0.05f).SetEase(engine::Ease::InSine).SetUpdate(true).OnComplete(fadeOut);
  else fadeOut();
}

void VideoNotAvailablePopup::ShowIfPresent() {
  if (VideoNotAvailablePopup* popup = instance()) popup->ShowVideoNotAvailableText();
}

WF_REGISTER_COMPONENT(VideoNotAvailablePopup);
// Must match the name looked up in Awake.
WF_COMPONENT_CHILDREN(VideoNotAvailablePopup, "videoIsNotAvailableText");

}  // namespace Wreckfall::UI
