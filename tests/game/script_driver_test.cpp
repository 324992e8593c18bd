// The scripted-session driver on real content: a session's result, and bad scripts refused before the
// game starts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <sstream>

#include "app/script_driver.h"

namespace {

struct Outcome {
  int rc;
  nlohmann::json result;
  std::string err;
};

Outcome RunSession(const std::string& script, const std::filesystem::path& dataDir = {}) {
  wreckfall::app::ScriptOptions o;
  o.inMemoryStore = dataDir.empty();
  o.dataDir = dataDir;
  std::ostringstream out, err;
  int rc = wreckfall::app::RunScriptText(script, o, out, err);
  Outcome r{rc, nlohmann::json(), err.str()};
  if (!out.str().empty()) r.result = nlohmann::json::parse(out.str(), nullptr, false);
  return r;
}

}  // namespace

TEST(ScriptDriver, DemoLikeSessionReportsTheRunAndItsGold) {
  Outcome o = RunSession(R"({"seed": 3, "steps": [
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
  EXPECT_EQ(run["totalScore"].get<int>(),
            run["boneBreakingScore"].get<int>() + run["vehicleBreakingScore"].get<int>() +
                run["flipScore"].get<int>() + static_cast<int>(run["dameFromProps"].get<double>()));
  Outcome idle = RunSession(R"({"steps": [{"action": "load_scene", "name": "PlayingScene"},
                                          {"action": "earn_gold", "amount": 1000}]})");
  EXPECT_EQ(o.result["gold"].get<int>(), idle.result["gold"].get<int>() + run["goldEarned"].get<int>());
  EXPECT_EQ(o.result["events"], nlohmann::json({"Map_map001", "Vehicle_default", "Skin_default"}));
  EXPECT_GT(o.result["frames"].get<int>(), 0);
}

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
      {R"({"steps": [{"action": "hold", "widget": "bt_start", "seconds": 0.3}]})", "widget bt_start not available yet"},
  };
  for (const Case& c : cases) {
    Outcome o = RunSession(c.script);
    EXPECT_EQ(o.rc, 2) << c.script;
    EXPECT_NE(o.err.find(c.needle), std::string::npos) << c.script << " gave: " << o.err;
    EXPECT_TRUE(o.result.is_null()) << "no result for a bad script";
  }
  // Nothing is written to the save: the game never starts.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "wf_bad_script_test";
  std::filesystem::remove_all(dir);
  Outcome o = RunSession(R"({"steps": [{"action": "earn_gold", "amount": 5}, {"action": "jump"}]})", dir);
  EXPECT_EQ(o.rc, 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "wreckfall.db"));
  std::filesystem::remove_all(dir);
}

TEST(ScriptDriver, BestScorePerMapSurvivesTheNextLaunch) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "wf_best_score_test";
  std::filesystem::remove_all(dir);
  const char* fullPush = R"({"steps": [
    {"action": "load_scene", "name": "PlayingScene"},
    {"action": "push", "force": 1.0},
    {"action": "wait_run_end", "timeout": 120}]})";
  Outcome first = RunSession(fullPush, dir);
  ASSERT_EQ(first.rc, 0) << first.err;
  int best = first.result["runs"][0]["bestScore"].get<int>();
  EXPECT_EQ(best, first.result["runs"][0]["totalScore"].get<int>()) << "a map never played stores the score";
  // The next launch, on the same save: a gentle run cannot lower the best.
  Outcome second = RunSession(R"({"steps": [
    {"action": "load_scene", "name": "PlayingScene"},
    {"action": "push", "force": 0.0},
    {"action": "wait_run_end", "timeout": 120}]})", dir);
  ASSERT_EQ(second.rc, 0) << second.err;
  int total2 = second.result["runs"][0]["totalScore"].get<int>();
  EXPECT_EQ(second.result["runs"][0]["bestScore"].get<int>(), std::max(best, total2));
  EXPECT_GT(second.result["gold"].get<int>(), first.result["gold"].get<int>()) << "the gold was saved too";
  std::filesystem::remove_all(dir);
}

TEST(ScriptDriver, SameSeedAndScriptRepeatBitForBit) {
  const char* script = R"({"seed": 7, "steps": [
    {"action": "load_scene", "name": "PlayingScene"},
    {"action": "choose", "vehicle": "rocket_sled"},
    {"action": "push", "force": 0.7},
    {"action": "wait", "seconds": 6}]})";
  Outcome a = RunSession(script), b = RunSession(script);
  ASSERT_EQ(a.rc, 0) << a.err;
  EXPECT_EQ(a.result["state_hash"], b.result["state_hash"]);
  EXPECT_EQ(a.result["frames"], b.result["frames"]);
}
