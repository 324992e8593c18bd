// On the rate-us dialog's rate button: a click opens the game's store page, counts the visit and asks the
// ad layer to skip the next interstitial (the player comes back to the dialog's scene, not to an ad).
//
// Template fields: "googlePlayPackageName", "appleStoreID" (kept for content; not used on this platform).
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Vorlo {

class RateUsButton : public engine::Component {
 public:
  WF_COMPONENT_NAME(RateUsButton)

  std::string googlePlayPackageName = "com.example.wreckfall";
  std::string appleStoreID = "0000000000";

  void Start() override;
  // What a click does.
  void Rate();
  void Serialize(engine::Archive& a) override;
};

}  // namespace Vorlo
