/*
 * Decides once per scene start whether to request the rating dialog. TrySchedule corrects its
 * settings, then runs through caps, cool-down, session number and scene loads, and the first
 * failed test ends it. Only when all pass does it touch other state: the interstitial skip and the
 * tracker's set of requested scenes.
 */
#include "ads/rate_us_scheduler.h"

#include "ads/rating_request_tracker.h"
#include "ads/statistics.h"
#include "engine/core/archive.h"
#include "engine/core/component_contract.h"
#include "framework/ads_vardo.h"
#include "framework/settings/contemplator.h"
#include "framework/utilities/supporter.h"

namespace Vorlo {

void RateUsScheduler::Start() { TrySchedule(); }

bool RateUsScheduler::TrySchedule() {
  if (firstSessionShow <= 1) firstSessionShow = 2;
  // Also keeps the divisor of the session test below above zero.
  if (repeatEveryNSessions <= 0) repeatEveryNSessions = 2;

  if (RatingRequestTracker::GetRatingPageRedirectCount() >= maxRedirectTime ||
      RatingRequestTracker::GetRatingDialogShowCount() >= maxShownTime)
    return false;
  int64_t sinceLastShow =
      int64_t{Supporter::GetCurrentUTCTimeInSeconds()} - RatingRequestTracker::GetLastRatingDialogShowTime();
  // With 43200 s, exactly 43200 s since the last show still refuses and 43201 s passes. Before any
  // show the last time is 0, so the difference is the whole Unix time.
  if (dialogShowCoolDown >= sinceLastShow) return false;

  int session = Statistics::GetSessionCount();
  // Equal remainders mark the allowed sessions: a first session of 3 with a repeat of 5 gives 3,
  // 8, 13, while the lower bound keeps out smaller matches.
  if (session < firstSessionShow || session % repeatEveryNSessions != firstSessionShow % repeatEveryNSessions ||
      RatingRequestTracker::shownOrRedirectedInSession())
    return false;
  if (Supporter::IsStrNull(sceneNameToShowAt)) return false;
  for (const SceneLaunchRequirement& r : sceneLaunchRequirements) {
    if (Supporter::IsStrNull(r.sceneName) || r.launchesRequired <= 0) continue;
    if (Statistics::GetSceneLoadCountInSession(r.sceneName) < r.launchesRequired) return false;
  }

  Contemplator::I("RateUsDialog is about to show in the next scene load");
  AdsVardo::ForceSkipTheNextNInterstitials(1);
  RatingRequestTracker::ShowRatingDialogAtNextSceneLoad(sceneNameToShowAt);
  return true;
}

void RateUsScheduler::Serialize(engine::Archive& a) {
  a.Field("firstSessionShow", firstSessionShow);
  a.Field("repeatEveryNSessions", repeatEveryNSessions);
  a.Field("dialogShowCoolDown", dialogShowCoolDown);
  a.Field("maxShownTime", maxShownTime);
  a.Field("maxRedirectTime", maxRedirectTime);
  // The struct list is split into two lists, passed through the archive and rebuilt, so the same
  // code serves both directions. A name without a launch count gets 0, which TrySchedule ignores.
  std::vector<std::string> names;
  std::vector<int> launches;
  for (const SceneLaunchRequirement& r : sceneLaunchRequirements) {
    names.push_back(r.sceneName);
    launches.push_back(r.launchesRequired);
  }
  a.Field("sceneLaunchRequirementSceneNames", names);
  a.Field("sceneLaunchRequirementLaunches", launches);
  sceneLaunchRequirements.clear();
  for (size_t i = 0; i < names.size(); ++i)
    sceneLaunchRequirements.push_back({names[i], i < launches.size() ? launches[i] : 0});
  a.Field("sceneNameToShowAt", sceneNameToShowAt);
}

WF_REGISTER_COMPONENT(RateUsScheduler);

}  // namespace Vorlo
