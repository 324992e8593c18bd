// When the rate-us dialog gets scheduled: by session number, a strict twelve-hour cool-down, caps on shows
// and store visits, and loads of chosen scenes in this app run; and the tracker opening it at the next
// load of the chosen scene (here a content folder with no dialog template: reported, asked only once).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/rate_us_scheduler.h"
#include "ads/rating_request_tracker.h"
#include "ads/statistics.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "framework/ads_vardo.h"
#include "framework/settings/game_setting_manager.h"
#include "framework/framework_fixture.h"

namespace {

using Vorlo::RateUsScheduler;
using Vorlo::RatingRequestTracker;

// Drives the scheduler that decides whether a rating dialog is requested, against a fixed clock
// and hand-written counters of earlier app runs. A test first calls StartSession to set up the
// stored history, then gets a scheduler, changes its limits and calls TrySchedule. The outcome is
// read from the tracker's request and from the number of interstitials the ad layer is told to
// skip. Tests with several cases tear the fixture down and set it up again for each one, so that
// no request or skip carries over.
constexpr int64_t kNow = 1'800'000'000;  // UTC seconds

// Pins the clock for each test and holds the helpers that fake a session's history. The clock
// override is global to the device, so TearDown has to lift it or later tests would run at kNow.
class RateUsScheduleTest : public wftest::FrameworkTest {
 protected:
  void AfterInit() override {
    // The override takes milliseconds, kNow is in seconds.
    engine::Device::SetUtcOverride(kNow * 1000);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Other"));
  }
  void TearDown() override {
    engine::Device::SetUtcOverride(std::nullopt);
    FrameworkTest::TearDown();
  }
  // This app run becomes session n; counters of earlier runs as given.
  static void StartSession(int n, int shows = 0, int redirects = 0, int64_t lastShow = 0) {
    auto set = [](const char* name, int v) {
      // The tracker's counters are stored under its own prefix; a key built without it would leave
      // the tracker reading other values.
      std::string key = std::string(RatingRequestTracker::ratingRequestTrackerLogKeyPrefix) + name;
      Vorlo::GameSettingManager::DeclareLogKey(key, 0);
      Vorlo::GameSettingManager::SetLogKeyInInt(key, v);
    };
    Vorlo::GameSettingManager::DeclareLogKey("Statistics_SessionCount_Total", 0);
    // The current run adds itself when the count is read, so n - 1 is stored: for session 4 the
    // store holds 3 and GetSessionCount gives 4.
    Vorlo::GameSettingManager::SetLogKeyInInt("Statistics_SessionCount_Total", n - 1);
    set("RatingDialogShowCount", shows);
    set("RatingPageRedirectCount", redirects);
    set("LastRatingDialogShowTime", static_cast<int>(lastShow));
    // A failed assert here leaves only StartSession, not the calling test, which goes on with the
    // wrong session.
    ASSERT_EQ(Vorlo::Statistics::GetSessionCount(), n);
  }
  // Returns a scheduler with its default limits, except for the scene; the caller changes fields
  // before it calls TrySchedule.
  RateUsScheduler& Scheduler() {
    auto* s = engine::GameObject::Create("RateUsScheduler")->AddComponent<RateUsScheduler>();
    s->sceneNameToShowAt = "Next";
    return *s;
  }
  // Schedules and tells whether the dialog was requested, checking the skip asked of the ad layer agrees.
  bool Schedules(RateUsScheduler& s) {
    // Meant for one call per set-up: after a call that scheduled, a refused one would fail below,
    // because the request and the skip of 1 are still there.
    bool requested = s.TrySchedule();
    EXPECT_EQ(RatingRequestTracker::IsRequested("Next"), requested);
    EXPECT_EQ(Vorlo::AdsVardo::numberOfForceInterstitialsSkipping(), requested ? 1 : 0);
    return requested;
  }
};

// One row of the session rule: the first session to ask in, the period after it, the session being
// run, and the expected answer.
struct SessionCase {
  int firstSessionShow, repeatEveryNSessions, session;
  bool scheduled;
};
class RateUsSessionTest : public RateUsScheduleTest, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(RateUsSessionTest, SchedulesBySessionNumber) {
  SessionCase c = GetParam();
  StartSession(c.session);
  RateUsScheduler& s = Scheduler();
  s.firstSessionShow = c.firstSessionShow;
  s.repeatEveryNSessions = c.repeatEveryNSessions;
  EXPECT_EQ(Schedules(s), c.scheduled);
}

// The rows follow one rule: ask when the session has reached the first one and the distance from
// it is a multiple of the period. With first 2 and period 3, session 5 is 3 past the first and
// asks, while session 4 is 2 past and does not.
INSTANTIATE_TEST_SUITE_P(Rating, RateUsSessionTest,
                         ::testing::Values(SessionCase{2, 2, 1, false},  // the first launch never
                                           SessionCase{2, 2, 2, true}, SessionCase{2, 2, 3, false},
                                           SessionCase{2, 2, 4, true}, SessionCase{2, 2, 6, true},
                                           SessionCase{2, 3, 2, true}, SessionCase{2, 3, 3, false},
                                           SessionCase{2, 3, 4, false}, SessionCase{2, 3, 5, true},
                                           SessionCase{2, 3, 8, true}, SessionCase{3, 2, 2, false},
                                           SessionCase{3, 2, 5, true},
                                           // a first session of 1 or less is raised to 2
                                           SessionCase{1, 2, 1, false}, SessionCase{-4, 2, 2, true},
                                           // a period of 0 or less becomes 2
                                           SessionCase{2, 0, 3, false}, SessionCase{2, -1, 4, true}),
                         [](const ::testing::TestParamInfo<SessionCase>& i) {
                           // Test names may hold only letters, digits and underscores, so -4 is
                           // written as minus4.
                           auto n = [](int v) { return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v); };
                           return "first" + n(i.param.firstSessionShow) + "_every" + n(i.param.repeatEveryNSessions) +
                                  "_session" + n(i.param.session);
                         });

TEST_F(RateUsScheduleTest, TheCoolDownBlocksUntilItHasStrictlyPassed) {
  struct Case { int64_t secondsSinceShow; int coolDown; bool scheduled; };
  // The time since the last show must be greater than the cool-down, not equal to it: 43200 s
  // against 43200 is refused, 43201 is accepted. With a cool-down of 0, a show in the same second
  // still blocks.
  for (Case c : {Case{43199, 43200, false}, Case{43200, 43200, false}, Case{43201, 43200, true},
                 Case{0, 0, false}, Case{1, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.secondsSinceShow) + " s after a show, cool-down " + std::to_string(c.coolDown));
    // gtest has already called SetUp once, so each case closes the running set-up before it opens
    // its own; the last one is closed by gtest.
    TearDown();
    SetUp();
    // One earlier show and no store visit in session 4, so the time since that show is what
    // decides.
    StartSession(4, 1, 0, kNow - c.secondsSinceShow);
    RateUsScheduler& s = Scheduler();
    s.dialogShowCoolDown = c.coolDown;
    EXPECT_EQ(Schedules(s), c.scheduled);
  }
}

TEST_F(RateUsScheduleTest, CapsOnShowsAndStoreVisitsAndOneChancePerAppRun) {
  struct Case { const char* what; int shows, redirects, maxShown, maxRedirect; bool scheduled; };
  // 2147483647 is the largest int and stands for no cap on shows. A cap blocks as soon as the
  // count reaches it: 3 shows against 3 are refused, 2 against 3 are accepted.
  for (Case c : {Case{"defaults, nothing yet", 0, 0, 2147483647, 1, true},
                 Case{"one store visit ends it for good", 3, 1, 2147483647, 1, false},
                 Case{"store visits below their cap", 3, 1, 2147483647, 2, true},
                 Case{"shows at their cap", 3, 0, 3, 1, false}, Case{"shows below their cap", 2, 0, 3, 1, true}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // 50000 s is more than the twelve hours of 43200 s, so the cool-down cannot be what refuses a
    // case. With no shows there is no last time either, hence 0.
    StartSession(2, c.shows, c.redirects, c.shows ? kNow - 50000 : 0);
    RateUsScheduler& s = Scheduler();
    s.maxShownTime = c.maxShown;
    s.maxRedirectTime = c.maxRedirect;
    EXPECT_EQ(Schedules(s), c.scheduled);
  }
  // A show earlier in this same run blocks a second scheduler, even past the cool-down.
  TearDown();
  SetUp();
  StartSession(2);
  // Reported through the tracker, not written into the store, so that it counts as a show of this
  // run.
  RatingRequestTracker::ReportRatingDialogShow();
  EXPECT_EQ(RatingRequestTracker::GetLastRatingDialogShowTime(), kNow);
  EXPECT_EQ(RatingRequestTracker::GetRatingDialogShowCount(), 1);
  // With the cool-down over and session 2 allowed, only the show in this run is left to refuse the
  // request.
  engine::Device::SetUtcOverride((kNow + 50000) * 1000);
  EXPECT_FALSE(Schedules(Scheduler()));
}

TEST_F(RateUsScheduleTest, SceneRequirementsCountLoadsOfThisAppRunAndIgnoreBlankOrZeroEntries) {
  struct Case {
    const char* what;
    std::vector<Vorlo::SceneLaunchRequirement> requirements;
    std::string showAt;
    bool scheduled;
  };
  // Requirements are joined by and: one unmet entry refuses the request. A count is a minimum, and
  // an entry with a blank name or a count of 0 or less asks for nothing. A blank scene to show at
  // refuses by itself.
  const std::vector<Case> cases = {
      {"no requirements", {}, "Next", true},
      {"two loads needed, two made", {{"PlayingScene", 2}}, "Next", true},
      {"three loads needed, two made", {{"PlayingScene", 3}}, "Next", false},
      {"a scene never loaded", {{"ShopScene", 1}}, "Next", false},
      {"blank name and zero count ignored", {{"  ", 5}, {"ShopScene", 0}, {"ShopScene", -1}}, "Next", true},
      {"every entry must hold", {{"PlayingScene", 1}, {"ShopScene", 1}}, "Next", false},
      {"no scene to show at", {}, " \t", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Loads of earlier runs do not count.
    Vorlo::GameSettingManager::DeclareLogKey("Statistics_SceneLoadCount_ShopScene", 0);
    // Nine loads are on record from before, yet the case that needs one load of ShopScene must
    // still be refused.
    Vorlo::GameSettingManager::SetLogKeyInInt("Statistics_SceneLoadCount_ShopScene", 9);
    StartSession(2);
    // Two loads reported in this run: enough for a requirement of 2, one short for 3.
    Vorlo::Statistics::ReportSceneLoad("PlayingScene");
    Vorlo::Statistics::ReportSceneLoad("PlayingScene");
    RateUsScheduler& s = Scheduler();
    s.sceneLaunchRequirements = c.requirements;
    s.sceneNameToShowAt = c.showAt;
    bool requested = s.TrySchedule();
    EXPECT_EQ(requested, c.scheduled);
    EXPECT_EQ(Vorlo::AdsVardo::numberOfForceInterstitialsSkipping(), c.scheduled ? 1 : 0);
  }
}

TEST_F(RateUsScheduleTest, TheRequestWaitsForTheChosenSceneAndAMissingTemplateIsReportedOnce) {
  StartSession(2);
  ASSERT_TRUE(Schedules(Scheduler()));
  // A load of some other scene must neither open the dialog nor use up the request.
  ASSERT_TRUE(engine::SceneManager::LoadScene("Other"));
  RunFrames(2);
  EXPECT_TRUE(RatingRequestTracker::IsRequested("Next")) << "another scene's load leaves the request";
  EXPECT_FALSE(Logged("Can't load RateUsDialog prefab."));
  ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
  RunFrames(2);
  // The request is cleared even though no dialog could be opened, so a missing template is not
  // tried again at each load.
  EXPECT_FALSE(RatingRequestTracker::IsRequested("Next"));
  EXPECT_EQ(CountLogged("Can't load RateUsDialog prefab."), 1u);
  ASSERT_TRUE(engine::SceneManager::LoadScene("Other"));
  // A second load of the chosen scene, now with no request pending, must add no further message.
  ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
  RunFrames(2);
  EXPECT_EQ(CountLogged("Can't load RateUsDialog prefab."), 1u) << "the request was used up";
}

}  // namespace
