// Which scenes should open the rate-us dialog at their next load, and how often the dialog was shown and
// the store page visited. The first use subscribes to active-scene changes: a requested scene is dropped
// from the set when it next becomes active and opens the dialog, unless the dialog was shown or the store
// page opened already in this app run. Counters are log keys of the settings store
// ("RatingRequestTracker_" + name).
#pragma once
#include <cstdint>
#include <string_view>

namespace Vorlo {

class RatingRequestTracker {
 public:
  static constexpr std::string_view ratingRequestTrackerLogKeyPrefix = "RatingRequestTracker_";

  static void ShowRatingDialogAtNextSceneLoad(std::string_view sceneName);
  static void ReportRatingDialogShow();
  // UTC Unix seconds; 0 before the first show.
  static int64_t GetLastRatingDialogShowTime();
  static int GetRatingDialogShowCount();
  static void ReportRatingPageRedirect();
  static int GetRatingPageRedirectCount();

  // The dialog was shown, or the store page opened, in this app run.
  static bool shownOrRedirectedInSession();
  static bool IsRequested(std::string_view sceneName);
};

}  // namespace Vorlo
