// The framework's advertisement orchestrator. This game runs it with an empty handler table, so for now it
// is its one-time static set-up, which the schedulers wake when they start, and the banner hiding that a
// finished run asks for (nothing to hide until a banner handler exists).
#pragma once

namespace Vorlo {

class AdsVardo {
 public:
  // Does nothing by itself; makes sure the one-time set-up has run.
  static void WakeUp();
  static bool initialized();
  // Hides the banners of the banner handler; without one there is nothing to hide.
  static void HideBanner();
  // How often HideBanner was asked for since start-up.
  static int bannerHideRequests();
};

}  // namespace Vorlo
