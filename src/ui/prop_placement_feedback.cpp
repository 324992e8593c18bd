// What the prop list tells the player: the limit and can't-place messages, and the tutorial hand that
// shows a first-time player how to pick a prop and tap the map.
#include "engine/core/game_object.h"
#include "engine/core/kv_store.h"
#include "engine/core/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "ui/popup_prop_select.h"

namespace Wreckfall::UI {
namespace {

// Only the height is squashed, to 0.85 of full size; down and back take 0.1 s each.
constexpr float kPressScale = 0.85f, kPressTime = 0.1f;

// The second fade is started by the first one's completion, and the hold is simply its delay. The
// label is deactivated at the very end, which is how the callers tell that a message is no longer
// showing. The callbacks keep a weak handle because the label may be destroyed while a fade is
// running.
void FadeInHoldOut(engine::Text& label, float in, float hold, float out) {
  engine::Weak<engine::Text> w = &label;
  engine::Tweens::Fade(label, 1, in).SetEase(engine::Ease::InSine).OnComplete([w, hold, out] {
    engine::Text* t = w.get();
    if (!t) return;
    engine::Tweens::Fade(*t, 0, out).SetDelay(hold).SetEase(engine::Ease::InSine).OnComplete([w] {
      if (engine::Text* t2 = w.get()) t2->gameObject()->SetActive(false);
    });
  });
}

}  // namespace

// The fades are killed before the label is cleared; a chain left running would go on changing the
// alpha of a label already hidden.
void PopupPropSelect::HideMessage(engine::Text& label) {
  if (!label.gameObject()->activeSelf()) return;
  engine::Tweens::Kill(static_cast<engine::Graphic*>(&label));
  label.SetAlpha(0);
  label.gameObject()->SetActive(false);
}

// A message still showing is left to finish its 1.5 s (0.25 in, 1.0 held, 0.25 out), so repeated
// taps at the limit don't restart it.
void PopupPropSelect::ShowLimitMessage() {
  engine::Text* label = limitPropText.get();
  if (!label || label->gameObject()->activeSelf()) return;
  label->gameObject()->SetActive(true);
  FadeInHoldOut(*label, 0.25f, 1.0f, 0.25f);
}

// Unlike the limit message, each refused tap starts this one afresh, for 4.7 s in all.
void PopupPropSelect::ShowCantPlaceMessage() {
  engine::Text* label = cantPlacedPropText.get();
  if (!label) return;
  if (label->gameObject()->activeSelf()) {
    // Without this the earlier chain would fade out and deactivate the label in the middle of the
    // new message.
    engine::Tweens::Kill(static_cast<engine::Graphic*>(label));
    label->SetAlpha(0);
  }
  label->gameObject()->SetActive(true);
  FadeInHoldOut(*label, 0.05f, 4.5f, 0.15f);
}

engine::Routine PopupPropSelect::FirstTimeTutorial() {
  co_await engine::WaitForSeconds{kTutorialDelay};
  if (engine::KeyValueStore::HasKey(kFirstTimeKey)) co_return;
  // Stored before the checks below, so the tutorial counts as seen even when the list is too short
  // or the hand is missing.
  engine::KeyValueStore::SetInt(kFirstTimeKey, 1);
  if (propCount <= 3 || items_.size() <= 3) co_return;
  engine::RectTransform* hand = handTut.get();
  engine::GameObject* fourth = items_[3].get();
  auto* fourthRect = fourth ? fourth->GetComponent<engine::RectTransform>() : nullptr;
  engine::RectTransform* parent = hand ? hand->parentRect() : nullptr;
  if (!hand || !fourthRect || !parent) co_return;
  activeHandTut = true;
  // Brings the layout up to date before the item's rectangle is read from it.
  engine::UI::UpdateLayout();
  engine::Rect r = fourthRect->screenRect();
  engine::Vec2 start;
  // The hand starts at the centre of the fourth item, converted to its parent's space: x 100 and
  // width 80 give screen x 140. If the conversion fails it starts where it already stands.
  if (!parent->ScreenToLocal({r.x + r.width / 2, r.y + r.height / 2}, start)) start = hand->LocalPositionInParent();
  hand->gameObject()->SetActive(true);
  // The end point is read before the loop first moves the hand, so it is the hand's own place in
  // the layout.
  co_await HandLoop(start, hand->LocalPositionInParent());
}

// Each step waits for its tween to end; stopping the hand kills the tweens and ends the loop.
bool PopupPropSelect::HandRunning() const { return activeHandTut && handTut.get() && HandTutImage.get(); }

// Two presses: the picture squashes and springs back twice.
engine::Routine PopupPropSelect::HandPresses() {
  for (int n = 0; n < 2 && HandRunning(); ++n) {
    engine::Transform& t = HandTutImage.get()->transform();
    engine::Vec3 s = t.localScale();
    engine::Tweens::Scale(t, {s.x, kPressScale, s.z}, kPressTime).SetEase(engine::Ease::InSine);
    co_await engine::WaitForSeconds{kPressTime};
    // StopHandTut may have run during the wait, so the state is checked again before the image is
    // touched.
    if (!HandRunning()) co_return;
    engine::Tweens::Scale(t, {s.x, 1, s.z}, kPressTime).SetEase(engine::Ease::OutSine);
    co_await engine::WaitForSeconds{kPressTime};
  }
}

// Each wait equals the delay plus the length of the tween before it, such as 0.35 + 1.0 = 1.35 s
// for the move, so a changed tween needs its wait changed too.
engine::Routine PopupPropSelect::HandLoop(engine::Vec2 start, engine::Vec2 end) {
  while (HandRunning()) {
    handTut.get()->transform().SetLocalPosition({start, 0});
    engine::Tweens::Fade(*HandTutImage.get(), 1, 0.2f).SetDelay(0.2f).SetEase(engine::Ease::InSine);
    co_await engine::WaitForSeconds{0.4f};
    if (!HandRunning()) co_return;
    co_await HandPresses();
    if (!HandRunning()) co_return;
    engine::Tweens::LocalMove(handTut.get()->transform(), {end, 0}, 1.0f).SetDelay(0.35f).SetEase(engine::Ease::OutSine);
    co_await engine::WaitForSeconds{1.35f};
    if (!HandRunning()) co_return;
    co_await HandPresses();
    if (!HandRunning()) co_return;
    engine::Tweens::Fade(*HandTutImage.get(), 0, 0.35f).SetEase(engine::Ease::InSine);
    co_await engine::WaitForSeconds{0.35f};
  }
}

// Place calls this for every prop set down; with no hand showing it returns at once. The move is
// killed through the hand's transform, the fade through the image's graphic and the squash through
// the image's transform.
void PopupPropSelect::StopHandTut() {
  if (!activeHandTut) return;
  activeHandTut = false;
  if (engine::RectTransform* hand = handTut.get()) {
    engine::Tweens::Kill(&hand->transform());
    hand->gameObject()->SetActive(false);
  }
  if (engine::Image* image = HandTutImage.get()) {
    engine::Tweens::Kill(static_cast<engine::Graphic*>(image));
    engine::Tweens::Kill(&image->transform());
  }
}

}  // namespace Wreckfall::UI
