// The scripted-session driver on real content: a session's result, and bad scripts refused before the
// game starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <sstream>

#include "app/script_driver.h"
#include "script_session.h"
#include "engine/core/kv_store.h"

namespace {

}  // namespace

// The score and gold checks compare the report's own fields with one another, not with fixed
// numbers, so they hold for whatever score the seeded run reaches.
TEST(ScriptDriver, DemoLikeSessionReportsTheRunAndItsGold) {
  wftest::ScriptOutcome o = wftest::RunScriptSession(R"({"seed": 3, "steps": [
    {"action": "load_scene", "name": "PlayingScene"},
    {"action": "earn_gold", "amount": 1000},
    {"action": "choose", "map": "map001", "vehicle": "default", "skin": "default", "kit": "none"},
    {"action": "push", "force": 1.0},
    {"action": "wait_run_end", "timeout": 120}]})");
  ASSERT_EQ(o.rc, 0) << o.err;
  ASSERT_TRUE(o.result.is_object());
  ASSERT_EQ(o.result["runs"].size(), 1u);
  const auto& run = o.result["runs"][0];
  EXPECT_EQ(run["map"], "map001");
  EXPECT_EQ(run["vehicle"], "default");
  EXPECT_GT(run["boneBroken"].get<int>(), 0);
  // The prop part is read as a double and cut to an int before it is added, so 12.9 would count as
  // 12. Rounding it up in the report instead would put the total one off.
  EXPECT_EQ(run["totalScore"].get<int>(),
            run["boneBreakingScore"].get<int>() + run["vehicleBreakingScore"].get<int>() +
                run["flipScore"].get<int>() + static_cast<int>(run["dameFromProps"].get<double>()));
  // The same scene and gold without a run give the balance to compare with, so the test need not
  // know what a new save starts with. Whatever the first session has above it must be the run's
  // goldEarned, no more and no less.
  wftest::ScriptOutcome idle = wftest::RunScriptSession(R"({"steps": [{"action": "load_scene", "name": "PlayingScene"},
                                          {"action": "earn_gold", "amount": 1000}]})");
  EXPECT_EQ(o.result["gold"].get<int>(), idle.result["gold"].get<int>() + run["goldEarned"].get<int>());
  // JSON arrays are equal only with the same items in the same order, so this also shows that the
  // kit "none" sends no event.
  EXPECT_EQ(o.result["events"], nlohmann::json({"Map_map001", "Vehicle_default", "Skin_default"}));
  EXPECT_GT(o.result["frames"].get<int>(), 0);
}

// Exit code 2 means the script was refused and nothing ran; a step that fails while the game runs
// gives 1 instead. Steps are counted from 1 in the messages, so a bad second step is "step 2".
TEST(ScriptDriver, BadScriptsExitTwoNamingTheStep) {
  struct Case { const char* script; const char* needle; };
  const Case cases[] = {
      {"{not json", "not valid JSON"},
      {R"({"steps": [{"action": "load_scene", "name": "PlayingScene"}, {"action": "fly"}]})", "step 2 (fly): unknown action"},
      {R"({"steps": [{"action": "push"}]})", "step 1 (push): missing field \"force\""},
      {R"({"steps": [{"action": "earn_gold", "amount": "lots"}]})", "step 1 (earn_gold): field \"amount\" must be a number"},
      {R"({"steps": [{"action": "choose", "vehicle": "hovercraft"}]})", "step 1 (choose): unknown vehicle id \"hovercraft\""},
      {R"({"steps": [{"action": "choose", "map": "../../etc"}]})", "unknown map id"},
      {R"({"steps": [{"action": "place_prop", "id": "NoSuchGun", "x": 1, "y": 2}]})", "unknown prop id"},
      {R"({"steps": [{"action": "hold", "widget": "bt_start", "seconds": -1}]})", "step 1 (hold): \"seconds\" must be from 0 to 3600"},
      {R"({"steps": [{"action": "press"}]})", "step 1 (press): missing field \"widget\""},
      {R"({"steps": [{"action": "choose", "background": 6}]})", "step 1 (choose): \"background\" must be a whole number from 0 to 5"},
      {R"({"steps": [{"action": "choose", "background": -1}]})", "\"background\" must be a whole number"},
      {R"({"steps": [{"action": "choose", "background": 1.5}]})", "\"background\" must be a whole number"},
      {R"({"steps": [{"action": "choose", "background": "Lava"}]})", "field \"background\" must be a number"},
  };
  for (const Case& c : cases) {
    wftest::ScriptOutcome o = wftest::RunScriptSession(c.script);
    EXPECT_EQ(o.rc, 2) << c.script;
    EXPECT_NE(o.err.find(c.needle), std::string::npos) << c.script << " gave: " << o.err;
    // The result stays null only when the session printed nothing. Output that is not valid JSON
    // would become a discarded value, which is not null, and would fail here too.
    EXPECT_TRUE(o.result.is_null()) << "no result for a bad script";
  }
  // Nothing is written to the save: the game never starts.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("wf_bad_script_test_" + std::to_string(::getpid()));
  // The process id in the name keeps test processes running at the same time apart. The folder is
  // still cleared first, since an earlier process with the same id may have left one behind.
  std::filesystem::remove_all(dir);
  // The first step is valid and the second is not. If steps were checked one at a time as they
  // ran, the game would already have started and earned the gold before the bad one was met.
  wftest::ScriptOutcome o = wftest::RunScriptSession(R"({"steps": [{"action": "earn_gold", "amount": 5}, {"action": "jump"}]})", dir);
  EXPECT_EQ(o.rc, 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "wreckfall.db"));
  std::filesystem::remove_all(dir);
}

TEST(ScriptDriver, BestScorePerMapSurvivesTheNextLaunch) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("wf_best_score_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const char* fullPush = R"({"steps": [
    {"action": "load_scene", "name": "PlayingScene"},
    {"action": "push", "force": 1.0},
    {"action": "wait_run_end", "timeout": 120}]})";
  wftest::ScriptOutcome first = wftest::RunScriptSession(fullPush, dir);
  ASSERT_EQ(first.rc, 0) << first.err;
  int best = first.result["runs"][0]["bestScore"].get<int>();
  EXPECT_EQ(best, first.result["runs"][0]["totalScore"].get<int>()) << "a map never played stores the score";
  // The next launch, on the same save: a gentle run cannot lower the best.
  wftest::ScriptOutcome second = wftest::RunScriptSession(R"({"steps": [
    {"action": "load_scene", "name": "PlayingScene"},
    {"action": "push", "force": 0.0},
    {"action": "wait_run_end", "timeout": 120}]})", dir);
  ASSERT_EQ(second.rc, 0) << second.err;
  int total2 = second.result["runs"][0]["totalScore"].get<int>();
  // The larger of the two is expected, so the check holds whichever push scores better: with a
  // best of 900, a second total of 40 must still report 900, and one of 950 must report 950.
  EXPECT_EQ(second.result["runs"][0]["bestScore"].get<int>(), std::max(best, total2));
  EXPECT_GT(second.result["gold"].get<int>(), first.result["gold"].get<int>()) << "the gold was saved too";
  std::filesystem::remove_all(dir);
}

// Two sessions, each on its own in-memory save, so nothing stored by the first can reach the
// second. The script ends on a fixed wait instead of the run's end, and the state hash and frame
// count must both match.
TEST(ScriptDriver, SameSeedAndScriptRepeatBitForBit) {
  const char* script = R"({"seed": 7, "steps": [
    {"action": "load_scene", "name": "PlayingScene"},
    {"action": "choose", "vehicle": "rocket_sled"},
    {"action": "push", "force": 0.7},
    {"action": "wait", "seconds": 6}]})";
  wftest::ScriptOutcome a = wftest::RunScriptSession(script), b = wftest::RunScriptSession(script);
  ASSERT_EQ(a.rc, 0) << a.err;
  EXPECT_EQ(a.result["state_hash"], b.result["state_hash"]);
  EXPECT_EQ(a.result["frames"], b.result["frames"]);
}

TEST(ScriptDriver, HoldingThePushButtonRunsAPushedRun) {
  // 0.4 s swings the meter all the way up; the release pushes through the HUD.
  wftest::ScriptOutcome o = wftest::RunScriptSession(R"({"steps": [
    {"action": "load_scene", "name": "PlayingScene"},
    {"action": "choose", "map": "map001", "vehicle": "default", "kit": "none"},
    {"action": "hold", "widget": "bt_start", "seconds": 0.4},
    {"action": "wait_run_end", "timeout": 120}]})");
  ASSERT_EQ(o.rc, 0) << o.err;
  ASSERT_EQ(o.result["runs"].size(), 1u) << "the hold pushed a run and it completed";
  EXPECT_GT(o.result["runs"][0]["totalScore"].get<int>(), 0);
  EXPECT_EQ(o.result["events"][0], "Map_map001") << "a push sends its analytics";
  // Without the hold nothing is pushed.
  wftest::ScriptOutcome idle = wftest::RunScriptSession(R"({"steps": [
    {"action": "load_scene", "name": "PlayingScene"},
    {"action": "wait_run_end", "timeout": 3}]})");
  // The wait gives up after 3 seconds because no run was started. That is a failed step, not a
  // refused script, hence 1 and not 2, and the result is still there to read.
  EXPECT_EQ(idle.rc, 1);
  EXPECT_TRUE(idle.result["runs"].empty());
}

// Whether a widget is up depends on the scene at that moment, so a wrong name is found when the
// step runs, not when the script is checked. The case's step goes in after load_scene, which makes
// it step 2.
TEST(ScriptDriver, PressingAWidgetNotOnScreenFailsThatStep) {
  struct Case { const char* steps; const char* needle; };
  const Case cases[] = {
      {R"({"action": "press", "widget": "bt_no_such_button"})", "step 2: press: no active widget \"bt_no_such_button\""},
      // The playing view's buttons are hidden before the push.
      {R"({"action": "hold", "widget": "bt_eject", "seconds": 0.1})", "step 2: hold: no active widget \"bt_eject\""},
  };
  for (const Case& c : cases) {
    wftest::ScriptOutcome o = wftest::RunScriptSession(std::string(R"({"steps": [{"action": "load_scene", "name": "PlayingScene"}, )") + c.steps +
                           R"(, {"action": "earn_gold", "amount": 5}]})");
    EXPECT_EQ(o.rc, 1) << c.steps;
    EXPECT_NE(o.err.find(c.needle), std::string::npos) << o.err;
    ASSERT_TRUE(o.result.is_object()) << "the session still reports";
    EXPECT_TRUE(o.result["runs"].empty());
  }
}

// A kit used by a script is spent as one tapped on the HUD: its button goes.
TEST(ScriptDriver, AKitUsedByTheScriptTakesItsButtonAway) {
  // Four steps with the list left open; each session below adds its own ending and closes the
  // JSON. The press is therefore step 5 in the first session and step 6 in the second, where
  // use_kit comes before it.
  const std::string pushed = R"({"steps": [{"action": "load_scene", "name": "PlayingScene"},
    {"action": "choose", "map": "map002", "kit": "bomb"}, {"action": "push", "force": 0.5},
    {"action": "wait", "seconds": 0.8}, )";
  wftest::ScriptOutcome tapped = wftest::RunScriptSession(pushed + R"({"action": "press", "widget": "bt_usekit"}]})");
  EXPECT_EQ(tapped.rc, 0) << "the kit's button is up: " << tapped.err;
  wftest::ScriptOutcome used =
      wftest::RunScriptSession(pushed + R"({"action": "use_kit"}, {"action": "press", "widget": "bt_usekit"}]})");
  EXPECT_EQ(used.rc, 1);
  EXPECT_NE(used.err.find("step 6: press: no active widget \"bt_usekit\""), std::string::npos) << used.err;
}

TEST(ScriptDriver, ChoosingABackgroundStoresItAndSwitchesTheScenery) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("wf_background_script_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  auto session = [](int bg) {
    return std::string(R"({"steps": [{"action": "load_scene", "name": "PlayingScene"},
      {"action": "choose", "background": )") + std::to_string(bg) + R"(}, {"action": "wait", "seconds": 0.1}]})";
  };
  wftest::ScriptOutcome lava = wftest::RunScriptSession(session(1), dir);
  ASSERT_EQ(lava.rc, 0) << lava.err;
  // The session has ended, so the store can be opened here to read what it saved. The default of
  // -1 lies outside the valid 0 to 5, so a missing key fails the check. Closing comes before the
  // folder is deleted.
  engine::KeyValueStore::Open(dir);
  EXPECT_EQ(engine::KeyValueStore::GetInt("BackGroundSelect", -1), 1);
  engine::KeyValueStore::Close();
  std::filesystem::remove_all(dir);
  wftest::ScriptOutcome plain = wftest::RunScriptSession(session(0));
  ASSERT_EQ(plain.rc, 0) << plain.err;
  EXPECT_NE(lava.result["state_hash"], plain.result["state_hash"]) << "other scenery stands in the scene";
}
