/*
 * Remembers which scenes should open the rating dialog and keeps the show and visit counters.
 * Public methods go through S(), which subscribes to scene changes on first use. A request waits
 * in the set until OnActiveSceneChanged sees that scene become active. The in-run flag and the set
 * live in memory, while the counters and last show time go to the settings store.
 */
#include "ads/rating_request_tracker.h"

#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "framework/settings/game_setting_manager.h"
#include "framework/utilities/supporter.h"
#include "ui/ui_manager.h"

namespace Vorlo {
namespace {

std::string Key(const char* name) { return std::string(RatingRequestTracker::ratingRequestTrackerLogKeyPrefix) + name; }
const char* kLastShowTime = "LastRatingDialogShowTime";
const char* kShowCount = "RatingDialogShowCount";
const char* kRedirectCount = "RatingPageRedirectCount";

// Declares the key with default 0 before reading, so a counter not yet written reads as 0.
int Read(const char* name) {
  GameSettingManager::DeclareLogKey(Key(name), 0);
  return GameSettingManager::GetLogValueInInt(Key(name), 0);
}
void Write(const char* name, int value) { GameSettingManager::SetLogKeyInInt(Key(name), value); }

struct State {
  bool started = false;
  int subscription = 0;
  bool shownOrRedirectedInSession = false;
  // The transparent comparison lets IsRequested look up a string_view without building a string.
  std::set<std::string, std::less<>> requestedSceneNames;
};

void OnActiveSceneChanged(const std::string&, const std::string& next);

// Gives the shared state, subscribed to scene changes. The reset hook is registered once per
// process, but started is cleared by each reset, so the next call after one subscribes anew.
State& S() {
  static State s;
  static const bool registered = (engine::ProcessState::RegisterReset([] {
                                    // Must come before the state is replaced, since that wipes the
                                    // subscription id and the old handler would stay attached.
                                    if (s.started) engine::SceneManager::activeSceneChanged().Remove(s.subscription);
                                    s = State{};
                                  }),
                                  true);
  (void)registered;
  if (!s.started) {
    s.started = true;
    s.subscription = engine::SceneManager::activeSceneChanged().Add(OnActiveSceneChanged);
  }
  return s;
}

void OnActiveSceneChanged(const std::string&, const std::string& next) {
  State& s = S();
  auto it = s.requestedSceneNames.find(next);
  if (it == s.requestedSceneNames.end()) return;
  // Dropped first: a missing dialog template must not ask again at every later load.
  s.requestedSceneNames.erase(it);
  if (!s.shownOrRedirectedInSession) Wreckfall::UI::UIManager::ShowRateUsDialog();
}

}  // namespace

// A scene requested twice is held once and opens one dialog at most.
void RatingRequestTracker::ShowRatingDialogAtNextSceneLoad(std::string_view sceneName) {
  S().requestedSceneNames.emplace(sceneName);
}

void RatingRequestTracker::ReportRatingDialogShow() {
  // Set from the dialog's own start, so other requests still waiting in this run are dropped
  // without opening it again.
  S().shownOrRedirectedInSession = true;
  Write(kLastShowTime, Supporter::GetCurrentUTCTimeInSeconds());
  Write(kShowCount, Read(kShowCount) + 1);
}

int64_t RatingRequestTracker::GetLastRatingDialogShowTime() {
  // Called for its side effect: even a plain counter read makes sure the subscription exists.
  S();
  return Read(kLastShowTime);
}

int RatingRequestTracker::GetRatingDialogShowCount() {
  S();
  return Read(kShowCount);
}

void RatingRequestTracker::ReportRatingPageRedirect() {
  S().shownOrRedirectedInSession = true;
  Write(kRedirectCount, Read(kRedirectCount) + 1);
}

int RatingRequestTracker::GetRatingPageRedirectCount() {
  S();
  return Read(kRedirectCount);
}

bool RatingRequestTracker::shownOrRedirectedInSession() { return S().shownOrRedirectedInSession; }

bool RatingRequestTracker::IsRequested(std::string_view sceneName) {
  return S().requestedSceneNames.count(sceneName) > 0;
}

}  // namespace Vorlo
