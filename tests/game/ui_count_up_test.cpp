// The results screen's count-up templates and their timing on a label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/scheduler/l_watcher.h"
#include "support/engine_fixture.h"
#include "ui/score_count_up.h"

using Wreckfall::UI::AnimateScore;
using Wreckfall::UI::CountUpValuesAt;
using Wreckfall::UI::FillCountUpTemplate;

// Checks the count-up of the results screen from its parts to the whole: putting numbers into the
// plus marks of a template, working out the values due at a given moment, and the routine that
// shows them on a label over time. The first two are plain functions compared with expected
// results. The routine runs as a coroutine and so needs the engine fixture, which also collects
// warnings.
TEST(CountUpTemplate, NumbersGoInTheMarksInTurn) {
  struct Case {
    const char* countUpTemplate;
    std::vector<int> values;
    const char* shown;
  };
  const Case cases[] = {
      {"Score : +", {1234}, "Score : 1234"},
      {" + (+ times)", {800, 10}, " 800 (10 times)"},
      {" + (+ rounds)", {0, 0}, " 0 (0 rounds)"},
      {" + (+ times)", {800}, " 800 ( times)"},       // more marks than numbers: the rest stay empty
      {"Best   : +", {5, 6, 7}, "Best   : 5"},         // numbers beyond the marks are dropped
      {"no marks", {9}, "no marks"},
      {"++", {1, 2}, "12"},
      {"", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FillCountUpTemplate(c.countUpTemplate, c.values), c.shown) << c.countUpTemplate;
}

TEST(CountUpTemplate, ValuesClimbInWholeStepsAndLandExactlyPastTheDuration) {
  EXPECT_EQ(CountUpValuesAt(0, 1, {1000, 7}), (std::vector<int>{0, 0}));
  // Half of 1001 is 500.5 and half of 7 is 3.5, and both lose their fraction.
  EXPECT_EQ(CountUpValuesAt(0.5f, 1, {1001, 7}), (std::vector<int>{500, 3}));
  EXPECT_EQ(CountUpValuesAt(0.999f, 1, {1000, -7}), (std::vector<int>{999, -6}));  // toward zero
  EXPECT_EQ(CountUpValuesAt(1.001f, 1, {1000, 7}), (std::vector<int>{1000, 7}));
  // The final values need a time strictly past the duration, so even a duration of zero starts at
  // 0, with no division by zero showing.
  EXPECT_EQ(CountUpValuesAt(0, 0, {1000}), (std::vector<int>{0}));
}

class CountUpRoutineTest : public wftest::EngineTest {};

TEST_F(CountUpRoutineTest, ANegativeDurationCountsLikeItsSizeAndTheFirstFrameShowsZeros) {
  engine::GameObject* g = engine::GameObject::Create("label");
  auto* label = g->AddComponent<engine::Text>();
  Vorlo::LWatcher::StartLocalCoroutine(AnimateScore(label, -0.5f, "Score : +", {90}));
  // Checked before a frame has run: starting the routine already writes the zeros, so the raw
  // template is never seen.
  EXPECT_EQ(label->text, "Score : 0");
  // Halfway through the 0.5 s, the label shows a number between the two ends.
  RunSeconds(0.25);
  EXPECT_NE(label->text, "Score : 0");
  EXPECT_NE(label->text, "Score : 90");
  RunSeconds(0.3);
  EXPECT_EQ(label->text, "Score : 90");
  // A label that goes away ends the count quietly.
  Vorlo::LWatcher::StartLocalCoroutine(AnimateScore(label, 1, "+", {5}));
  engine::Destroy(g);
  RunSeconds(1.2);
  EXPECT_TRUE(warnings.empty());
}
