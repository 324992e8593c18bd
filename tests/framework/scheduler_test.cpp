/*
 * Checks how actions are delayed, repeated and stopped by two schedulers: GWatcher, whose routines
 * survive a scene change, and LWatcher, whose routines end with the scene. Tests schedule an
 * action that changes a local variable, advance simulated time with RunFrames or RunSeconds, then
 * compare the counts and the log. Many cases send one call to each scheduler, since both share the
 * same rules for waits, refusals and failures. The later tests cover objects carried between
 * scenes under a key, the frame counter, and coroutines handed over by callers.
 */
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "framework/ads_vardo.h"
#include "framework/scheduler/frame_counter.h"
#include "framework/scheduler/g_watcher.h"
#include "framework/scheduler/l_watcher.h"
#include "framework/framework_fixture.h"

namespace {

using Vorlo::GWatcher;
using Vorlo::LWatcher;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class SchedulerTest : public wftest::FrameworkTest {};

// A wait that is not positive needs no routine, so the action has run by the time the call
// returns. This holds for seconds and for frames, on both watchers.
TEST_F(SchedulerTest, ZeroAndNegativeWaitsRunInsideTheCall) {
  int runs = 0;
  auto count = [&] { ++runs; };
  GWatcher::Schedule(count, 0, false);
  EXPECT_EQ(runs, 1);
  LWatcher::Schedule(count, -1, true);
  EXPECT_EQ(runs, 2);
  GWatcher::ScheduleFrames(count, 0);
  LWatcher::ScheduleFrames(count, -3);
  EXPECT_EQ(runs, 4);
  EXPECT_TRUE(Vorlo::AdsVardo::initialized());
  // A failure inside the call is reported, never thrown at the caller.
  EXPECT_NO_THROW(GWatcher::Schedule([] { throw std::runtime_error("boom"); }, 0));
  EXPECT_EQ(CountLogged("Vorlo couldn't conduct a scheduled action due to the exception: boom. Stack trace: "), 1u);
  // The extra frames show that the four actions were not also queued to run a second time.
  RunFrames(3);
  EXPECT_EQ(runs, 4);
}

TEST_F(SchedulerTest, RefusedRequestsLogTheirTextsAndReturnNothing) {
  int runs = 0;
  auto count = [&] { ++runs; };
  struct Case {
    const char* text;
    // Each request is wrapped in a function so that it runs inside the loop, after the warnings
    // have been cleared, and not while the table is built.
    std::function<Vorlo::RoutineRef()> request;
  } cases[] = {
      {"Unexpected behavior: waitTime is NaN. Aborting WaitAndDo.", [&] { return GWatcher::Schedule(count, kNaN); }},
      {"Unexpected behavior: waitTime is NaN. Aborting WaitAndDo.", [&] { return LWatcher::Schedule(count, kNaN, true); }},
      {"Parameter error. frameInterval is less than or equal to 0. Aborting RunEveryNFrames.",
       [&] { return LWatcher::RunMeEveryNFrames(count, 0, true); }},
      {"Unexpected behavior: secondInterval is NaN. Aborting RunEveryNSeconds.",
       [&] { return GWatcher::RunMeEveryNSeconds(count, kNaN, true); }},
      {"Parameter error: secondInterval is less than or equal to zero. Aborting RunEveryNSeconds.",
       [&] { return LWatcher::RunMeEveryNSeconds(count, -0.5f, true); }},
  };
  for (auto& c : cases) {
    warnings.clear();
    // A refused request returns an empty handle, which callers can tell apart from a started
    // routine.
    EXPECT_FALSE(c.request().has_value()) << c.text;
    ASSERT_EQ(warnings.size(), 1u) << c.text;
    if (!warnings.empty()) {
      EXPECT_EQ(warnings[0], c.text);
    }
  }
  RunFrames(5);
  // The repeating requests asked for an immediate run as well, so zero runs means the parameters
  // are checked before that first run.
  EXPECT_EQ(runs, 0);
}

TEST_F(SchedulerTest, ScaledWaitsStopWithTimeWhileRealWaitsGoOn) {
  bool scaled = false, real = false;
  // At a time scale of 0 game time stands still while real time goes on. The last argument of
  // Schedule picks the clock: false follows game time, true follows real time.
  engine::Time::SetTimeScale(0);
  GWatcher::Schedule([&] { scaled = true; }, 0.5f, false);
  LWatcher::Schedule([&] { real = true; }, 0.5f, true);
  // 0.45 s is just short of the 0.5 s wait, and the next 0.1 s brings it to 0.55 s.
  RunSeconds(0.45);
  EXPECT_FALSE(real);
  RunSeconds(0.1);
  EXPECT_TRUE(real);
  RunSeconds(2);
  EXPECT_FALSE(scaled);
  engine::Time::SetTimeScale(1);
  // The scaled wait gained nothing during the stopped stretch, so it needs its full 0.5 s from
  // here.
  RunSeconds(0.55);
  EXPECT_TRUE(scaled);
}

TEST_F(SchedulerTest, FrameCountsAndEndOfFrame) {
  // The actions are scheduled in the reverse of their expected order as far as "two" is concerned,
  // so the result depends on the frame each one is due and not on when it was requested.
  std::vector<std::string> order;
  GWatcher::ScheduleFrames([&] { order.push_back("two"); }, 2);
  LWatcher::ScheduleNextFrame([&] { order.push_back("next"); });
  LWatcher::ScheduleEndOfFrame([&] { order.push_back("end"); });
  EXPECT_TRUE(order.empty());
  RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"next", "end"}));
  RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"next", "end", "two"}));
}

TEST_F(SchedulerTest, EveryNFramesRunsNowThenOnEveryNthFrame) {
  int every = 0, third = 0;
  // With true the first run happens inside the call and is followed by one run a frame: 1 + 2 = 3,
  // then 1 + 9 = 10 after nine frames.
  LWatcher::RunMeEveryNFrames([&] { ++every; }, 1, true);
  // With false the first run waits for a full interval, so the runs fall on frames 3, 6 and 9.
  GWatcher::RunMeEveryNFrames([&] { ++third; }, 3, false);
  EXPECT_EQ(every, 1);
  RunFrames(2);
  EXPECT_EQ(every, 3);
  EXPECT_EQ(third, 0);
  RunFrames(1);
  EXPECT_EQ(third, 1);
  RunFrames(6);
  EXPECT_EQ(every, 10);
  EXPECT_EQ(third, 3);
}

// Frames of 0.3 s do not divide the intervals below evenly, which makes the handling of leftover
// time visible. The length is set in the constructor, which runs before SetUp.
class SlowFramesTest : public wftest::FrameworkTest {
 protected:
  SlowFramesTest() { frameSeconds = 0.3; }
};

// Four frames are needed to pass 1.0 s, at 1.2 s. The extra 0.2 s is thrown away and counting
// restarts from zero, so the next runs come at 2.4 and 3.6 s. Carrying it over would give 2.1 and
// 3.0 s.
TEST_F(SlowFramesTest, EveryNSecondsDropsTheOvershoot) {
  std::vector<float> at;
  LWatcher::RunMeEveryNSeconds([&] { at.push_back(engine::Time::time()); }, 1.0f, false, false);
  RunFrames(12);  // 3.6 s of game time
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 1.2f, 1e-4f);
  EXPECT_NEAR(at[1], 2.4f, 1e-4f);
  EXPECT_NEAR(at[2], 3.6f, 1e-4f);
}

// Three intervals of 0.1 s fit into one 0.3 s frame, yet missed runs are not made up: one
// immediate run plus four frames gives 5.
TEST_F(SlowFramesTest, EveryNSecondsRunsAtMostOncePerFrame) {
  int runs = 0;
  GWatcher::RunMeEveryNSeconds([&] { ++runs; }, 0.1f, true, true);
  EXPECT_EQ(runs, 1);
  RunFrames(4);
  EXPECT_EQ(runs, 5);
}

TEST_F(SchedulerTest, AFailingRepeatingActionNeverRunsAgain) {
  int runs = 0;
  // The third run throws, and the remaining seven frames add nothing. A throwing action ends its
  // own routine and is logged once, not on each frame.
  GWatcher::RunMeEveryNFrames([&] { if (++runs == 3) throw std::runtime_error("third"); }, 1, false);
  RunFrames(10);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(CountLogged("Vorlo stopped a Coroutine because of this Exception: third. Stack trace: "), 1u);

  // The immediate run counts too, and the failure stays inside.
  int now = 0;
  EXPECT_NO_THROW(LWatcher::RunMeEveryNSeconds([&] { ++now; throw std::runtime_error("at once"); }, 0.1f, true));
  RunSeconds(1);
  EXPECT_EQ(now, 1);
  EXPECT_EQ(CountLogged("Vorlo stopped a Coroutine because of this Exception: at once. Stack trace: "), 1u);
}

TEST_F(SchedulerTest, StoppingRoutines) {
  int a = 0, b = 0, self = 0;
  auto ha = GWatcher::RunMeEveryNFrames([&] { ++a; }, 1);
  GWatcher::RunMeEveryNFrames([&] { ++b; }, 1);
  RunFrames(2);
  // Stopping by handle ends this routine only. The other one goes on to 4 runs while this one
  // stays at 2.
  GWatcher::StopAlwaysAliveCoroutine(ha);
  GWatcher::StopAlwaysAliveCoroutine(std::nullopt);  // ignored
  RunFrames(2);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
  GWatcher::StopAllAlwaysAliveCoroutines();
  RunFrames(2);
  EXPECT_EQ(b, 4);

  // An action may stop the routine that runs it.
  LWatcher::RunMeEveryNFrames([&] { if (++self == 2) LWatcher::StopAllLocalCoroutines(); }, 1);
  // The action stops all local routines on its second run while it is itself being executed, so
  // the watcher must cope with losing the current routine.
  RunFrames(5);
  EXPECT_EQ(self, 2);
}

TEST_F(SchedulerTest, LocalRoutinesDieWithTheSceneGlobalOnesSurvive) {
  bool local = false, global = false, localRepeat = false;
  LWatcher::Schedule([&] { local = true; }, 0.5f);
  // The interval of 30 frames keeps this routine from running before the scene is replaced after
  // one frame.
  auto old = LWatcher::RunMeEveryNFrames([&] { localRepeat = true; }, 30);
  GWatcher::Schedule([&] { global = true; }, 0.5f);
  engine::Weak<engine::GameObject> oldLocal(LWatcher::instance()->gameObject());
  engine::GameObject* keeper = GWatcher::instance()->gameObject();
  ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
  RunFrames(1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Next");
  // The local watcher went with its scene and is not rebuilt until something uses it again.
  EXPECT_EQ(LWatcher::instance(), nullptr);
  EXPECT_FALSE(oldLocal);
  warnings.clear();
  // One second is well past both 0.5 s waits, so the local action had its chance to run and did
  // not.
  RunSeconds(1);
  EXPECT_TRUE(global);
  EXPECT_FALSE(local);
  EXPECT_FALSE(localRepeat);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(GWatcher::instance()->gameObject(), keeper);

  // Old handles are dead; the next use builds a fresh LWatcher in the new scene.
  LWatcher::StopLocalCoroutine(old);
  bool fresh = false;
  LWatcher::ScheduleNextFrame([&] { fresh = true; });
  ASSERT_NE(LWatcher::instance(), nullptr);
  EXPECT_EQ(LWatcher::instance()->gameObject()->scene(), engine::SceneManager::activeScene());
  RunFrames(1);
  EXPECT_TRUE(fresh);
}

TEST_F(SchedulerTest, OnlyOneWatcherOfEachKind) {
  // A wait of 0 frames is enough to create each watcher and leaves no routine behind.
  GWatcher::ScheduleFrames([] {}, 0);
  LWatcher::ScheduleFrames([] {}, 0);
  GWatcher* g = GWatcher::instance();
  LWatcher* l = LWatcher::instance();
  ASSERT_TRUE(g && l);
  EXPECT_EQ(g->gameObject()->name(), "GWatcher");
  EXPECT_EQ(l->gameObject()->name(), "LWatcher");
  EXPECT_EQ(g->gameObject()->scene(), engine::SceneManager::persistentScene());
  EXPECT_EQ(l->gameObject()->scene(), engine::SceneManager::activeScene());

  auto* extraG = engine::GameObject::Create("AnotherG");
  extraG->AddComponent<GWatcher>();
  auto* extraL = engine::GameObject::Create("AnotherL");
  extraL->AddComponent<LWatcher>();
  // A surplus watcher takes its whole game object with it, not just its component, and the
  // existing instance stays in place.
  engine::Weak<engine::GameObject> wg(extraG), wl(extraL);
  RunFrames(1);
  EXPECT_FALSE(wg);
  EXPECT_FALSE(wl);
  EXPECT_EQ(GWatcher::instance(), g);
  EXPECT_EQ(LWatcher::instance(), l);
}

TEST_F(SchedulerTest, CarryOrDestroyMeKeepsTheFirstObject) {
  auto* a = engine::GameObject::Create("a");
  auto* b = engine::GameObject::Create("b");
  auto* parent = engine::GameObject::Create("parent");
  // The parent is there to show that carrying an object detaches it, so it no longer shares the
  // fate of a parent that ends with the scene.
  a->transform().SetParent(&parent->transform());
  engine::Weak<engine::GameObject> wa(a), wb(b);

  EXPECT_TRUE(GWatcher::CarryOrDestroyMe("K", &a->transform()));
  EXPECT_EQ(a->transform().parent(), nullptr);
  // The result says whether the offered object is the one now carried. The key is taken by a, so b
  // is turned away and destroyed.
  EXPECT_FALSE(GWatcher::CarryOrDestroyMe("K", &b->transform()));
  EXPECT_TRUE(GWatcher::CarryOrDestroyMe("K", &a->transform()));  // offering the carried one again keeps it
  RunFrames(1);
  EXPECT_TRUE(wa);
  EXPECT_FALSE(wb);
  EXPECT_EQ(GWatcher::GetCarriedGameObject("K"), a);

  ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
  RunFrames(1);
  EXPECT_TRUE(wa);
  EXPECT_EQ(GWatcher::GetCarriedTransform("K"), &a->transform());

  // Destroying the carried object frees its key: the lookup gives null and the next object offered
  // is accepted.
  engine::Destroy(a);
  RunFrames(1);
  EXPECT_EQ(GWatcher::GetCarriedTransform("K"), nullptr);
  auto* c = engine::GameObject::Create("c");
  EXPECT_TRUE(GWatcher::CarryOrDestroyMe("K", &c->transform()));
  EXPECT_EQ(GWatcher::GetCarriedGameObject("K"), c);
}

// The opposite policy to the previous test: the newcomer takes the key and the object carried
// before it is destroyed.
TEST_F(SchedulerTest, CarryMeAndDestroyOthersReplaces) {
  auto* a = engine::GameObject::Create("a");
  auto* b = engine::GameObject::Create("b");
  engine::Weak<engine::GameObject> wa(a), wb(b);
  EXPECT_TRUE(GWatcher::CarryMeAndDestroyOthers("K", &a->transform()));
  EXPECT_TRUE(GWatcher::CarryMeAndDestroyOthers("K", &b->transform()));
  EXPECT_TRUE(GWatcher::CarryMeAndDestroyOthers("K", &b->transform()));  // itself: not destroyed
  RunFrames(1);
  EXPECT_FALSE(wa);
  EXPECT_TRUE(wb);
  EXPECT_EQ(GWatcher::GetCarriedTransform("K"), &b->transform());
  // The carried object exists but has no such component, which gives null just as a missing key
  // does.
  EXPECT_EQ(GWatcher::GetComponentInCarriedTransform<GWatcher>("K"), nullptr);
  for (const char* key : {"", "   ", "\t", "unknown"}) EXPECT_EQ(GWatcher::GetCarriedTransform(key), nullptr) << key;
}

TEST_F(SchedulerTest, FrameCounterCountsFramesAcrossScenes) {
  Vorlo::FrameCounter::StartFrameCounter();
  Vorlo::FrameCounter::StartFrameCounter();  // once only
  EXPECT_EQ(Vorlo::FrameCounter::frameIndex(), 0);
  RunFrames(5);
  // The count is 5 and not 10, so the second start did not add another counter.
  EXPECT_EQ(Vorlo::FrameCounter::frameIndex(), 5);
  ASSERT_TRUE(engine::SceneManager::LoadScene("Other"));
  RunFrames(5);
  EXPECT_EQ(Vorlo::FrameCounter::frameIndex(), 10);
}

TEST_F(SchedulerTest, RoutinesStartedForCallersRunOnTheWatchers) {
  int steps = 0;
  // The counter is passed as a parameter because a coroutine copies its parameters into its own
  // frame, while lambda captures stay with the lambda object.
  auto body = [](int* n) -> engine::Routine {
    ++*n;
    co_await engine::NextFrame{};
    ++*n;
  };
  auto h = GWatcher::StartAlwaysAliveCoroutine(body(&steps));
  ASSERT_TRUE(h.has_value());
  // The body runs up to its first co_await within the start call. The second step follows in the
  // next frame, and then the routine is over.
  EXPECT_EQ(steps, 1);
  RunFrames(1);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(h->running());

  int local = 0;
  auto hl = LWatcher::StartLocalCoroutine(body(&local));
  // The routine is stopped while it waits for the next frame, so its second step is not reached
  // and the count stays at 1.
  LWatcher::StopLocalCoroutine(hl);
  RunFrames(2);
  EXPECT_EQ(local, 1);
}

}  // namespace
