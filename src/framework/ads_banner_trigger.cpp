/*
 * Turns the creation of a component into one banner request; hiding ignores the unit list, and
 * showing passes it as a preference, not a filter.
 */
#include "framework/ads_banner_trigger.h"

#include "framework/ads_vardo.h"

namespace Vorlo {

void BannerAdTrigger::Awake() {
  if (action == BannerAdTriggerAction::HIDE) AdsVardo::HideBanner();
  else AdsVardo::ShowBanner(AdsHandler::SelectiveUnitIDChooseAdMethod(&unitID));
}

void BannerAdTrigger::Serialize(engine::Archive& a) {
  a.Enum("action", action);
  a.Field("unitID", unitID);
}

WF_REGISTER_COMPONENT(BannerAdTrigger);

}  // namespace Vorlo
