/*
 * Turns a click on the button of the same object into a visit to the store page. Rate also reports
 * the redirect, which marks this app run in RatingRequestTracker and so keeps a requested rating
 * dialog from opening later in the run.
 */
#include "ads/rate_us_button.h"

#include "ads/rating_request_tracker.h"
#include "ads/rating_store_page.h"
#include "engine/core/archive.h"
#include "engine/core/component_contract.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "framework/ads_vardo.h"

namespace Vorlo {

void RateUsButton::Start() {
  auto* button = gameObject()->GetComponent<engine::Button>();
  // Without a button on this object the component stays idle.
  if (!button) return;
  engine::Weak<RateUsButton> self = this;
  button->onClick.AddListener([self] {
    if (RateUsButton* b = self.get()) b->Rate();
  });
}

void RateUsButton::Rate() {
  RatingStorePage::Open(googlePlayPackageName);
  RatingRequestTracker::ReportRatingPageRedirect();
  AdsVardo::ForceSkipTheNextNInterstitials(1);
}

void RateUsButton::Serialize(engine::Archive& a) {
  a.Field("googlePlayPackageName", googlePlayPackageName);
  a.Field("appleStoreID", appleStoreID);
}

WF_REGISTER_COMPONENT(RateUsButton);

}  // namespace Vorlo
