// The script driver's placing steps: `tap` at a world point and `choose_prop` through the real prop list,
// and `place_prop` held to the same rules (a refusal fails the step with its reason).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "script_session.h"

namespace {

using Outcome = wftest::ScriptOutcome;

// Three steps always come first, so the first step a caller passes is reported as step 4. `steps`
// is pasted into the JSON array as it is: steps inside it need commas between them, and the last
// must have none after it.
Outcome RunSteps(const std::string& steps) {
  return wftest::RunScriptSession(R"({"steps": [{"action": "load_scene", "name": "PlayingScene"},
                                     {"action": "choose", "map": "test_plain"},
                                     {"action": "wait", "seconds": 0.5}, )" + steps + "]}");
}

// Gives one step object with no comma after it, so callers join steps with ", " themselves. The id
// goes in unescaped and must hold no quotes.
std::string Place(const char* id, double x, double y) {
  return std::string(R"({"action": "place_prop", "id": ")") + id + R"(", "x": )" + std::to_string(x) +
         R"(, "y": )" + std::to_string(y) + "}";
}

struct PlaceCase {
  const char* what;
  std::string steps;
  int rc;
  // Text that stderr must contain; when empty, stderr must instead hold no "wreckfall: step" line
  // at all.
  const char* message;
};

class PlaceScriptTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceScriptTest, RefusedPlacementsFailTheStepWithTheReason) {
  const PlaceCase& c = GetParam();
  Outcome r = RunSteps(c.steps);
  EXPECT_EQ(r.rc, c.rc) << c.what << "\n" << r.err;
  if (*c.message) EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << "\n" << r.err;
  else EXPECT_EQ(r.err.find("wreckfall: step"), std::string::npos) << c.what << "\n" << r.err;
}

// Ten traps in a row at y -45, x running from 128 to 150.5 in steps of 2.5. Each one ends in ", "
// so that another step can follow directly; used alone, the last two characters must be cut off or
// the JSON array ends in a comma.
std::string Ten() {
  std::string s;
  for (int i = 0; i < 10; ++i) s += Place("SpikeTrap", 128 + 2.5 * i, -45) + ", ";
  return s;
}

// Step numbers in the messages count the three opening steps: with a Saw placed as step 4 the
// overlapping trap is step 5, and after ten traps (steps 4 to 13) the eleventh is step 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceScriptTest,
    ::testing::Values(
        PlaceCase{"on the floor", Place("SpikeTrap", 134, -70), 0, ""},
        PlaceCase{"on the bottom limit line", Place("SpikeTrap", 134, -75), 1, "place_prop: SpikeTrap refused: the point is outside"},
        PlaceCase{"in the ground", Place("SpikeTrap", 134, -72), 1, "place_prop: SpikeTrap refused"},
        PlaceCase{"on another prop", Place("Saw", 134, -70) + ", " + Place("SpikeTrap", 134.5, -70), 1, "step 5: place_prop: SpikeTrap refused"},
        PlaceCase{"ten", Ten().substr(0, Ten().size() - 2), 0, ""},
        PlaceCase{"the eleventh", Ten() + Place("SpikeTrap", 128, -40), 1, "step 14: place_prop: SpikeTrap refused: ten props stand already"}));

TEST(TapScriptTest, ATapAfterChoosingPlacesTheChosenProp) {
  const std::string choose = R"({"action": "choose_prop", "id": "Saw"}, {"action": "wait", "seconds": 0.4}, )";
  const std::string tap = R"({"action": "tap", "x": 2.0, "y": 2.5}, )";
  // The tapped prop takes the place: placing there afterwards overlaps it.
  Outcome tapped = RunSteps(choose + tap + Place("Saw", 2.0, 2.5));
  EXPECT_EQ(tapped.rc, 1) << tapped.err;
  // Choose is step 4, wait 5, tap 6, so the probing placement is step 7.
  EXPECT_NE(tapped.err.find("step 7: place_prop: Saw refused"), std::string::npos) << tapped.err;
  // Without the tap the same spot accepts a Saw, which shows that the refusal above came from the
  // tapped prop and not from the place itself.
  Outcome untapped = RunSteps(choose + Place("Saw", 2.0, 2.5));
  EXPECT_EQ(untapped.rc, 0) << untapped.err;
  // Too soon after the choice, the tap places nothing.
  Outcome early = RunSteps(R"({"action": "choose_prop", "id": "Saw"}, )" + tap + Place("Saw", 2.0, 2.5));
  EXPECT_EQ(early.rc, 0) << early.err;
}

TEST(TapScriptTest, StepsThatCannotBeDoneFailAtRunTime) {
  Outcome off = RunSteps(R"({"action": "tap", "x": 100000, "y": 0})");
  EXPECT_EQ(off.rc, 1);
  EXPECT_NE(off.err.find("step 4: tap: the point is off screen"), std::string::npos) << off.err;
  // The list is open once the scene has loaded, so one press closes it and two leave it open
  // again.
  Outcome closed = RunSteps(R"({"action": "press", "widget": "bt_props"}, {"action": "choose_prop", "id": "Saw"})");
  EXPECT_EQ(closed.rc, 1);
  EXPECT_NE(closed.err.find("step 5: choose_prop: the prop list is not open"), std::string::npos) << closed.err;
  Outcome reopened = RunSteps(R"({"action": "press", "widget": "bt_props"}, {"action": "press", "widget": "bt_props"},
                            {"action": "choose_prop", "id": "Saw"})");
  EXPECT_EQ(reopened.rc, 0) << reopened.err;
  // An unknown id ends with code 2, unlike the steps above that fail with 1.
  Outcome bad = RunSteps(R"({"action": "choose_prop", "id": "NoSuchProp"})");
  EXPECT_EQ(bad.rc, 2);
  EXPECT_NE(bad.err.find("unknown prop id \"NoSuchProp\""), std::string::npos) << bad.err;
}

}  // namespace
