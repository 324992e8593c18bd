/*
 * Turns presses on the replay's buttons and bar into calls on ReplayView, and paints the state of
 * that view and of Replay::Player back onto the widgets. The first Refresh runs Wire, which finds
 * the widgets by name and attaches the handlers; later ones only update what is shown. Pause,
 * speed and position are read afresh each time and not kept here, so a change made by key shows
 * just like one made by tap. A drag goes through Scrub and FrameAt to a frame, and Refresh maps
 * the current frame back to the knob's place.
 */
#include "ui/replay_view_controls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/component_contract.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "replay/replay_file.h"
#include "replay/replay_player.h"
#include "ui/replay_view.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {
namespace {

const engine::Color kPaper = engine::Color::From8(0xF4, 0xEE, 0xDC);
const engine::Color kInk = engine::Color::From8(0x1E, 0x1B, 0x2E);

struct SpeedButton {
  const char* name;
  float speed;
};
// These must be values that ReplayView::SetSpeed settles on, because Refresh marks the chosen
// button by exact comparison; all three are exact as floats.
constexpr SpeedButton kSpeeds[] = {{"bt_speed_25", 0.25f}, {"bt_speed_50", 0.5f}, {"bt_speed_100", 1.0f}};

}  // namespace

void ReplayViewControls::Wire() {
  // Keeps Refresh from wiring twice, which would attach a second set of handlers.
  wired_ = true;
  engine::GameObject* root = gameObject();
  engine::Weak<ReplayViewControls> self = this;
  // Each button found is also remembered in buttons_, so that Refresh can tint it.
  auto button = [&](const char* name, std::function<void()> action) {
    if (auto* b = Widgets::Find<engine::Button>(root, name)) buttons_.emplace_back(b);
    Widgets::OnClick(root, name, [action = std::move(action)] {
      Widgets::PlayClick();
      action();
    });
  };
  button("bt_pause", [] {
    // At the end, play starts the run over.
    if (Replay::Player::frame() >= Replay::Player::lastFrame()) {
      // The pause is lifted as well, or a run paused at its end would go back to the start and
      // stand there.
      ReplayView::ScrubTo(Replay::Player::firstFrame());
      ReplayView::SetPaused(false);
    } else {
      ReplayView::SetPaused(!ReplayView::paused());
    }
  });
  for (const SpeedButton& s : kSpeeds) {
    engine::GameObject* g = Widgets::Find(root, s.name);
    Speed shown{s.speed, g ? Widgets::DirectChild(g, "on") : nullptr,
                g ? Widgets::Find<engine::Text>(g, "label") : nullptr};
    speeds_.push_back(shown);
    const float speed = s.speed;
    button(s.name, [speed] { ReplayView::SetSpeed(speed); });
  }
  button("bt_camera", [] { ReplayView::ResetCamera(); });
  button("bt_close", [] { ReplayView::Close(); });
  camera_ = Widgets::Find<engine::Button>(root, "bt_camera");
  if (engine::GameObject* p = Widgets::Find(root, "bt_pause")) {
    pause_ = Widgets::DirectChild(p, "pause");
    play_ = Widgets::DirectChild(p, "play");
  }
  range_ = Widgets::Find(root, "Range");
  fill_ = Widgets::Find(root, "fill");
  knob_ = Widgets::Find(root, "knob");
  time_ = Widgets::Find<engine::Text>(root, "txt_time");
  // The bar seeks where the finger goes down and follows it while it drags; the run holds meanwhile.
  if (auto* bar = Widgets::Find<engine::EventTrigger>(root, "Scrub")) {
    bar->pointerDown.Add([self](engine::PointerEventData& e) {
      if (ReplayViewControls* c = self.get()) c->Scrub(e);
    });
    bar->drag.Add([self](engine::PointerEventData& e) {
      if (ReplayViewControls* c = self.get()) c->Scrub(e);
    });
    bar->pointerUp.Add([](engine::PointerEventData&) { ReplayView::HoldScrub(false); });
  }
}

// The hold stops DisplayFrame from adding played frames between drag events. Inside a frame
// ScrubTo only notes its target, so of several drags in one frame the last one counts.
void ReplayViewControls::Scrub(engine::PointerEventData& e) {
  ReplayView::HoldScrub(true);
  ReplayView::ScrubTo(FrameAt(e.position));
}

// With frames 120 to 720 and a bar 400 wide starting at x 100, a touch at x 300 is halfway along
// and gives 120 + 300 = 420. Without a bar, or with an empty span, the answer is the first frame.
int ReplayViewControls::FrameAt(engine::Vec2 screen) const {
  engine::GameObject* range = range_.get();
  auto* rect = range ? range->GetComponent<engine::RectTransform>() : nullptr;
  const int first = Replay::Player::firstFrame(), last = Replay::Player::lastFrame();
  if (!rect || last <= first) return first;
  const engine::Rect r = rect->screenRect();
  const float t = r.width > 0 ? std::clamp((screen.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
  return first + static_cast<int>(std::lround(t * static_cast<float>(last - first)));
}

void ReplayViewControls::Refresh() {
  if (!wired_) Wire();
  // A run at its end shows the play picture even when not paused, matching what bt_pause does
  // there.
  const bool stands = ReplayView::paused() || Replay::Player::frame() >= Replay::Player::lastFrame();
  Widgets::SetActive(pause_.get(), !stands);
  Widgets::SetActive(play_.get(), stands);
  for (Speed& s : speeds_) {
    const bool chosen = ReplayView::speed() == s.speed;
    Widgets::SetActive(s.on.get(), chosen);
    if (engine::Text* label = s.label.get()) label->color = chosen ? kInk : kPaper;
  }
  // Set before the tints below, which read interactable.
  if (engine::Button* cam = camera_.get()) cam->interactable = Replay::Player::freeCamera();
  // Button tints follow in late updates, which a paused view frame does not run.
  for (auto& w : buttons_)
    if (engine::Button* b = w.get(); b && b->transition == engine::Button::Transition::ColorTint)
      if (engine::Graphic* g = b->target())
        g->stateTint = !b->interactable ? b->disabledColor : b->isPressed() ? b->pressedColor : b->normalColor;

  const Replay::ReplayRun* run = Replay::Player::run();
  if (!run) return;
  // Entry f is the time at which f frames have passed, hence one entry more than there are frames:
  // lengths 0.5 and 0.25 give 0, 0.5, 0.75. The sums are rebuilt only when the run or its length
  // changes.
  if (timedRun_ != run || secondsAt_.size() != run->frameSeconds.size() + 1) {
    timedRun_ = run;
    secondsAt_.assign(1, 0.0);
    for (float s : run->frameSeconds) secondsAt_.push_back(secondsAt_.back() + s);
  }
  // The bar and the time run from the push to the end.
  const int first = Replay::Player::firstFrame(), last = Replay::Player::lastFrame();
  // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
  const int frame = std::clamp(Replay::Player::frame(), first, std::max(first, last));
  const float t = last > first ? static_cast<float>(frame - first) / static_cast<float>(last - first) : 0.0f;
  if (engine::GameObject* f = fill_.get())
    if (auto* r = f->GetComponent<engine::RectTransform>()) {
      // The right anchor carries the played share, and no extra width is added to it.
      r->anchorMax.x = t;
      r->sizeDelta.x = 0;
    }
  if (engine::GameObject* k = knob_.get())
    if (auto* r = k->GetComponent<engine::RectTransform>()) r->anchorMin.x = r->anchorMax.x = t;
  if (engine::Text* label = time_.get()) {
    // The index is clamped to the table, which holds at least its leading zero by now.
    auto at = [this](int f) { return secondsAt_[static_cast<size_t>(std::clamp<int>(f, 0, static_cast<int>(secondsAt_.size()) - 1))]; };
    char text[48];
    // Both times count from the first frame shown: if that is at 1.5 s, the current one at 4.0 and
    // the last at 9.5, the label reads "2.5 / 8.0".
    std::snprintf(text, sizeof text, "%.1f / %.1f", at(frame) - at(first), at(last) - at(first));
    label->SetText(text);
  }
}

WF_REGISTER_COMPONENT(ReplayViewControls);
// These are names that Wire looks up, so a rename has to be made in both places.
WF_COMPONENT_CHILDREN(ReplayViewControls, "bt_pause", "bt_speed_25", "bt_speed_50", "bt_speed_100", "Scrub", "Range",
                      "fill", "knob", "txt_time", "bt_camera", "bt_close");

}  // namespace Wreckfall::UI
