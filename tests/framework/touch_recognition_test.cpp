// Tap and swipe recognition driven by injected touches on the virtual clock (1280 x 720 screen).
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/presentation.h"
#include "engine/platform/screen.h"
#include "framework/configuration_temp_content.h"
#include "framework/touch/touch_supporter.h"
#include "support/engine_fixture.h"

namespace {

using Vorlo::TouchSupporter;
using Result = TouchSupporter::TouchResultInfo;
// Given for an optional number, NaN selects the default: a touch anywhere on the screen counts, or
// a swipe uses 100 pixels and 0.5 s.
constexpr float kNaN = NAN;

// Handlers made through Record() append to one shared results list, so a count is the sum over
// those handlers, and a test with several phases clears the list in between. Touches are injected
// first and take effect in the frames run afterwards.
class TouchTest : public wftest::EngineTest {
 protected:
  void Configure(engine::EngineOptions& o) override {
    content.WriteScene("Next");
    o.contentRoots = {content.root()};
  }
  void AfterInit() override {
    engine::PresentationOptions p;
    p.renderEveryFrame = false;
    engine::InstallPresentation(p);  // the input phase
  }
  TouchSupporter::Act Record() {
    return [this](const Result& r) { results.push_back(r); };
  }
  // Registers a tap handler without a zone. The returned key is what FindHandler and StopHandler
  // need later; it is empty if nothing was registered.
  std::optional<std::string> Tap(int perFrame, int total, bool global = false) {
    return TouchSupporter::RecognizeTap(Record(), perFrame, total, false, kNaN, kNaN, kNaN, kNaN, global);
  }
  // One call per frame and 100 in total keep the limits out of the way, so the swipe tests see
  // only the gesture rules.
  std::optional<std::string> Swipe(float minDistance, float maxTime) {
    return TouchSupporter::RecognizeSwipe(Record(), 1, 100, false, minDistance, maxTime, kNaN, kNaN, kNaN, kNaN,
                                          false);
  }
  wftest::TempContent content;
  std::vector<Result> results;
};

TEST_F(TouchTest, ATapHandlerStopsAtItsTotalLimit) {
  auto key = Tap(1, 1);
  ASSERT_TRUE(key);
  EXPECT_TRUE(TouchSupporter::IsPolling());
  // Polls without a touch must not use up the single call that the total limit allows.
  RunFrames(2);
  EXPECT_TRUE(results.empty()) << "no touch yet";
  // The finger stays down for all three frames. A handler with calls left would fire in each of
  // them, so one result shows the total limit at work.
  engine::Input::InjectTouchDown(1, {100, 200});
  RunFrames(3);
  ASSERT_EQ(results.size(), 1u) << "once, for the first touch in its zone";
  EXPECT_EQ(results[0].startPoint, engine::Vec2(100, 200));
  EXPECT_EQ(results[0].endPoint, results[0].startPoint);
  EXPECT_EQ(results[0].velocity(), engine::Vec2(0, 0));
  EXPECT_EQ(TouchSupporter::FindHandler(*key), nullptr) << "removed at the end of that poll";
  EXPECT_FALSE(TouchSupporter::IsPolling()) << "no handler left: the polling stops";
}

TEST_F(TouchTest, PerFrameLimitsCountFingersAndHeldFrames) {
  Tap(2, 100);
  engine::Input::InjectTouchDown(1, {100, 100});
  engine::Input::InjectTouchDown(2, {300, 100});
  engine::Input::InjectTouchDown(3, {500, 100});
  RunFrames(1);
  EXPECT_EQ(results.size(), 2u) << "three fingers, at most two calls this frame";

  results.clear();
  // The fingers are still down from the first phase, so this handler starts firing without a new
  // touch.
  auto key = Tap(1, 5);
  // Seven frames give 7 x 2 = 14 calls from the first handler. The second has one call a frame and
  // reaches its total of 5 two frames before the end, which makes 19.
  RunFrames(7);
  // The first handler keeps firing twice a frame; the second once a frame for five frames.
  EXPECT_EQ(results.size(), 7u * 2 + 5);
  EXPECT_EQ(TouchSupporter::FindHandler(*key), nullptr);
  // The first handler has used 2 + 14 = 16 of its 100 calls and so must still be registered.
  EXPECT_EQ(TouchSupporter::LocalHandlerCount(), 1);
}

TEST_F(TouchTest, ZonesInProportionsOfTheScreen) {
  // The second pass gives the same bounds in reverse, and the zone must come out the same: 0.5 x
  // 1280 = 640 to 1 x 1280 = 1280. The y bounds are NaN and span the full height.
  for (auto [lo, hi] : {std::pair{0.5f, 1.0f}, std::pair{1.0f, 0.5f}}) {
    results.clear();
    auto key = TouchSupporter::RecognizeTap(Record(), 10, 100, true, lo, hi, kNaN, kNaN, false);
    auto h = TouchSupporter::FindHandler(*key);
    EXPECT_FLOAT_EQ(h->handleZone.minX, 640);
    EXPECT_FLOAT_EQ(h->handleZone.maxX, 1280);
    EXPECT_FLOAT_EQ(h->handleZone.maxY, 720);
    engine::Input::InjectTouchDown(1, {200, 300});
    engine::Input::InjectTouchDown(2, {640, 300});   // the edge belongs to the zone
    engine::Input::InjectTouchDown(3, {1279, 719});
    RunFrames(1);
    // The finger at x = 200 lies left of 640 and is left out. The limit of ten calls a frame is
    // too high to be the reason for only two results.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].startPoint.x, 640);
    engine::Input::InjectTouchUp(1, {200, 300});
    engine::Input::InjectTouchUp(2, {640, 300});
    engine::Input::InjectTouchUp(3, {1279, 719});
    RunFrames(2);
    // A stopped handler is removed during the next poll, so one more frame has to run before the
    // next pass registers its own.
    TouchSupporter::StopHandler(*key);
    RunFrames(1);
  }
}

TEST_F(TouchTest, AFastMoveIsOneSwipeUntilTheFingersLift) {
  Swipe(100, 0.5f);
  engine::Input::InjectTouchDown(1, {100, 100});
  RunFrames(1);
  // A move of 150 pixels within one frame passes the 100-pixel minimum, so the swipe is reported
  // while the finger is still down. At 90 frames a second it lasted 1/90 s, hence 150 x 90 = 13500
  // pixels a second.
  engine::Input::InjectTouchMove(1, {250, 100});
  RunFrames(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].startPoint, engine::Vec2(100, 100));
  EXPECT_EQ(results[0].endPoint, engine::Vec2(250, 100));
  EXPECT_NEAR(results[0].duration(), 1.0f / 90, 1e-4);
  EXPECT_EQ(results[0].direction(), engine::Vec2(1, 0));
  EXPECT_NEAR(results[0].velocity().x, 150 * 90, 1);

  // Another 350 pixels would be enough for a second swipe, but the gesture has already been
  // reported and stays spent until the finger lifts.
  engine::Input::InjectTouchMove(1, {600, 100});
  RunSeconds(1);
  EXPECT_EQ(results.size(), 1u) << "nothing more while the finger stays down";
  engine::Input::InjectTouchUp(1, {600, 100});
  RunFrames(2);
  engine::Input::InjectTouchDown(1, {600, 100});
  RunFrames(1);
  engine::Input::InjectTouchMove(1, {600, 300});
  RunFrames(1);
  EXPECT_EQ(results.size(), 2u) << "a new gesture after the lift";
}

TEST_F(TouchTest, HoldingStillEndsASwipeAfterItsTime) {
  Swipe(kNaN, kNaN);  // 100 pixels, 0.5 s
  engine::Input::InjectTouchDown(1, {400, 400});
  RunFrames(1);
  // The finger moves only about 2.2 pixels, far below the minimum distance, so time alone can end
  // this gesture.
  engine::Input::InjectTouchMove(1, {402, 401});
  RunSeconds(0.45);
  EXPECT_TRUE(results.empty());
  RunSeconds(0.1);
  // Running out of time also calls the callback. A result is therefore no proof that the minimum
  // distance was covered; a callback that cares has to compare the start and end points itself.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_LT(engine::Vec2::Distance(results[0].startPoint, results[0].endPoint), 3);
  EXPECT_GE(results[0].duration(), 0.5f);
}

TEST_F(TouchTest, TheMouseCountsAsATouch) {
  Tap(1, 100);
  engine::Input::InjectPointerDown({10, 20});
  RunFrames(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].startPoint, engine::Vec2(10, 20));
  EXPECT_EQ(TouchSupporter::GetTouchPositionList(), std::vector<engine::Vec2>{engine::Vec2(10, 20)});
}

TEST_F(TouchTest, KeysTellLocalFromGlobalHandlersAndASceneUnloadClearsTheLocalOnes) {
  auto local = Tap(1, 1000);
  auto global = Tap(1, 1000, true);
  ASSERT_TRUE(local && global);
  // The key's length tells the two kinds apart: 16 characters for a local handler, 17 for a global
  // one. StopHandler relies on this to choose where to look.
  EXPECT_EQ(local->size(), 16u);
  EXPECT_EQ(global->size(), 17u);
  EXPECT_EQ(local->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
            std::string::npos);

  ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
  RunFrames(1);
  EXPECT_TRUE(Logged("TouchSupporter reset. All 1 local handlers were cleared. All 1 global handlers were untouched."));
  EXPECT_EQ(TouchSupporter::FindHandler(*local), nullptr);
  // Emptied so that the comparison below sees only what the two StopHandler calls add. A key of a
  // known length without a handler is silent; a length that fits neither kind warns.
  warnings.clear();
  TouchSupporter::StopHandler(*local);  // gone: ignored silently
  TouchSupporter::StopHandler("short");
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "Can't find the suitable handlers that supports the key length 5. StopHandler aborted"});

  engine::Input::InjectTouchDown(1, {50, 50});
  RunFrames(3);
  // One call a frame for three frames. Had the local handler survived the scene change, there
  // would be six.
  EXPECT_EQ(results.size(), 3u) << "the global handler keeps firing";
  TouchSupporter::StopHandler(*global);
  EXPECT_TRUE(TouchSupporter::IsPolling()) << "removed at the end of the next poll";
  // The finger is still down, yet the count stays at 3: a stopped handler no longer fires in the
  // poll that removes it.
  RunFrames(1);
  EXPECT_EQ(results.size(), 3u);
  EXPECT_FALSE(TouchSupporter::IsPolling());
  EXPECT_EQ(TouchSupporter::GlobalHandlerCount(), 0);
}

TEST_F(TouchTest, AFailingCallbackKillsItsHandlerOnly) {
  int calls = 0;
  // Registered before the good handler, so its exception is thrown while another handler is still
  // waiting in the same poll. It is called once and dropped, while the other gets its call in all
  // three frames.
  auto bad = TouchSupporter::RecognizeTap([&](const Result&) { ++calls; throw std::runtime_error("boom"); }, 1, 100,
                                          false, kNaN, kNaN, kNaN, kNaN, false);
  Tap(1, 100);
  engine::Input::InjectTouchDown(1, {50, 50});
  RunFrames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(results.size(), 3u);
  EXPECT_EQ(TouchSupporter::FindHandler(*bad), nullptr);
  EXPECT_TRUE(Logged("Cannot invoke act from TouchSupporter handler. Killing the handler. Verbose message: boom. "
                     "Stacktrace: "));
}

TEST_F(TouchTest, NoCallbackRegistersNothing) {
  EXPECT_FALSE(TouchSupporter::RecognizeTap(nullptr, 1, 1, false, kNaN, kNaN, kNaN, kNaN, false));
  EXPECT_FALSE(TouchSupporter::RecognizeSwipe(nullptr, 1, 1, true, 0.1f, kNaN, kNaN, kNaN, kNaN, kNaN, true));
  EXPECT_FALSE(TouchSupporter::IsPolling());
}

// The diagonal of 1280 x 720 is about 1468.6 pixels, so a share of 0.1 gives a minimum distance of
// about 146.9.
TEST_F(TouchTest, SwipeDistanceInProportionsIsAShareOfTheDiagonal) {
  auto key = TouchSupporter::RecognizeSwipe(Record(), 1, 1, true, 0.1f, kNaN, kNaN, kNaN, kNaN, kNaN, false);
  auto* swipe = dynamic_cast<TouchSupporter::SwipeHandler*>(TouchSupporter::FindHandler(*key).get());
  ASSERT_NE(swipe, nullptr);
  EXPECT_NEAR(swipe->min_distance, 0.1f * std::sqrt(1280.f * 1280 + 720.f * 720), 0.01);
  EXPECT_FLOAT_EQ(swipe->max_time, 0.5f);
  // With proportions on and no distance given, the default of 100 must not be taken as a share,
  // which would make it a hundred diagonals.
  auto plain = TouchSupporter::RecognizeSwipe(Record(), 1, 1, true, kNaN, 2, kNaN, kNaN, kNaN, kNaN, false);
  auto* dflt = dynamic_cast<TouchSupporter::SwipeHandler*>(TouchSupporter::FindHandler(*plain).get());
  EXPECT_FLOAT_EQ(dflt->min_distance, 100) << "the default stays in pixels";
}

}  // namespace
