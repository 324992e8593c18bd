/*
 * Draws the star rating and records that the dialog was shown. Start loads both sprites, lights
 * all stars and gives each star's button a listener that calls SetRate, which repaints the whole
 * row. The rating lives only in rate_; nothing here stores or sends it.
 */
#include "ads/rate_us_dialog.h"

#include <algorithm>

#include "ads/rating_request_tracker.h"
#include "engine/core/component_contract.h"
#include "engine/core/game_object.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/ads_vardo.h"
#include "ui/widgets.h"

namespace Vorlo {

void RateUsDialog::Start() {
  if (!starOnSprite.empty()) on_ = engine::Sprites::Load(starOnSprite);
  if (!starOffSprite.empty()) off_ = engine::Sprites::Load(starOffSprite);
  if (!stars.empty() && on_ && off_) {
    // INT_MAX is clamped to the number of stars, so five stars start with a rate of 5.
    SetRate(INT_MAX);
    engine::Weak<RateUsDialog> self = this;
    for (size_t i = 0; i < stars.size(); ++i) {
      auto* button = stars[i].get() ? stars[i].get()->GetComponent<engine::Button>() : nullptr;
      if (!button) continue;
      button->onClick.AddListener([self, i] {
        Wreckfall::UI::Widgets::PlayClick();
        if (RateUsDialog* d = self.get()) d->SetRate(static_cast<int>(i) + 1);
      });
    }
  }
  // Outside the block above, so a dialog without stars or sprites still counts as shown.
  RatingRequestTracker::ReportRatingDialogShow();
  AdsVardo::ForceSkipTheNextNInterstitials(1);
}

void RateUsDialog::SetRate(int rate) {
  if (stars.empty() || !on_ || !off_) return;
  rate_ = std::clamp(rate, 1, static_cast<int>(stars.size()));
  for (size_t i = 0; i < stars.size(); ++i) {
    engine::GameObject* star = stars[i].get();
    auto* image = star ? star->GetComponent<engine::Image>() : nullptr;
    // With a rate of 3 out of 5, indices 0, 1 and 2 get the lit sprite, 3 and 4 the unlit one.
    if (image) image->SetSprite(static_cast<int>(i) < rate_ ? on_ : off_);
  }
}

void RateUsDialog::Serialize(engine::Archive& a) {
  a.Field("stars", stars);
  a.Field("starOnSprite", starOnSprite);
  a.Field("starOffSprite", starOffSprite);
}

WF_REGISTER_COMPONENT(RateUsDialog);

}  // namespace Vorlo
