// The framework's advertisement orchestrator. This game runs it with an empty handler table, so for now it
// is only its one-time static set-up, which the schedulers wake when they start.
#pragma once

namespace Vorlo {

class AdsVardo {
 public:
  // Does nothing by itself; makes sure the one-time set-up has run.
  static void WakeUp();
  static bool initialized();
};

}  // namespace Vorlo
