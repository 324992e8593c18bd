/*
 * Asks the player for a star rating and opens the store page on request. TryShowRating decides
 * whether to show the popup from a process-wide flag, the game time and a stored key.
 * GetUIComponents gathers the star buttons that SetUIEvents then wires, so it must run first. The
 * lit stars are the only record of the number chosen.
 */
#include "ui/popup_rating.h"

#include "ads/rating_store_page.h"
#include "ads/vexo_ads_manager.h"
#include "engine/core/component_contract.h"
#include "engine/core/engine.h"
#include "engine/core/kv_store.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {
namespace {
// The reset hook is registered once and clears the flag, so a process reset counts as a new
// session.
bool& ShownInSession() {
  static bool shown = false;
  static const bool registered = (engine::ProcessState::RegisterReset([] { shown = false; }), true);
  (void)registered;
  return shown;
}
engine::GameObject* FirstChild(engine::GameObject* g) {
  return g->transform().childCount() > 0 ? g->transform().GetChild(0)->gameObject() : nullptr;
}
}  // namespace

bool PopupRating::isShowRatingInSession() { return ShownInSession(); }

void PopupRating::TryShowRating() {
  // Returning here leaves the flag unset, so a call at 600 seconds or earlier does not use up the
  // session's one chance.
  if (ShownInSession() || engine::Time::time() <= kPlaySecondsBeforeAsking) return;
  // Set even for a player who has rated: the store is asked once per app run at most.
  ShownInSession() = true;
  if (engine::KeyValueStore::HasKey(kPlayerRatedKey)) return;
  if (PopupRating* popup = instance()) popup->gameObject()->SetActive(true);
}

void PopupRating::GetUIComponents() {
  starButtons.clear();
  if (engine::GameObject* parent = Widgets::Find(gameObject(), "StarParent"))
    for (engine::Transform* child : parent->transform().children())
      if (auto* b = child->gameObject()->GetComponent<engine::Button>()) starButtons.push_back(b);
}

void PopupRating::SetUIEvents() {
  for (size_t i = 0; i < starButtons.size(); ++i) {
    engine::Button* b = starButtons[i].get();
    engine::Weak<PopupRating> self = this;
    b->onClick.AddListener([self, i] {
      Widgets::PlayClick();
      if (PopupRating* p = self.get()) p->MarkStars(static_cast<int>(i));
    });
  }
  Widgets::OnClick(gameObject(), "CloseButton", [this] {
    Widgets::PlayClick();
    Hide();
  });
  Widgets::OnClick(gameObject(), "RateButton", [this] {
    Widgets::PlayClick();
    Rate();
    Hide();
  });
}

void PopupRating::MarkStars(int lastLit) {
  for (size_t i = 0; i < starButtons.size(); ++i) {
    engine::Button* b = starButtons[i].get();
    engine::GameObject* light = b ? FirstChild(b->gameObject()) : nullptr;
    // Tapping the third star passes 2: stars 0 to 2 light and the rest go dark, so a lower choice
    // also takes lit ones back.
    if (light) light->SetActive(static_cast<int>(i) <= lastLit);
  }
}

int PopupRating::litStars() const {
  int lit = 0;
  for (const auto& weak : starButtons) {
    engine::Button* b = weak.get();
    engine::GameObject* light = b ? FirstChild(b->gameObject()) : nullptr;
    // Reads the light's own flag, so the count holds while the popup is hidden.
    if (light && light->activeSelf()) ++lit;
  }
  return lit;
}

void PopupRating::Rate() {
  // TryShowRating tests only that the key exists. It is written at the press, whatever happens in
  // the store; closing without rating leaves it unset, so a later run may ask again.
  engine::KeyValueStore::SetInt(kPlayerRatedKey, 1);
  // Coming back from the store is not a reason for an open-app ad.
  if (auto* ads = MuroFramework::VexoAdsManager::instance()) ads->outGameReason = OutGameReason::rate;
  Vorlo::RatingStorePage::Open(googlePlayPackageName);
}

void PopupRating::Hide() { gameObject()->SetActive(false); }

void PopupRating::Serialize(engine::Archive& a) {
  BaseUI<PopupRating>::Serialize(a);
  a.Field("googlePlayPackageName", googlePlayPackageName);
}

WF_REGISTER_COMPONENT(PopupRating);
WF_COMPONENT_CHILDREN(PopupRating, "StarParent", "CloseButton", "RateButton");

}  // namespace Wreckfall::UI
