// Scripted sessions with the game's ads on the local network: interstitials on the results screen's replay
// at least 90 s of game time apart, impressions reported to analytics, and sessions that repeat by seed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/script_driver.h"
#include "script_session.h"

namespace {

// The tests hand a whole JSON script to RunScriptSession and judge the outcome that comes back: an
// exit code, an error text and a result object. The result's ads, runs, events and state hash are
// all a test has to go on. Formats strips the ad entries down to their format names in order, so
// one comparison checks both how many ads appeared and their sequence. Rejected scripts are judged
// by exit code and message instead.
std::vector<std::string> Formats(const nlohmann::json& ads) {
  std::vector<std::string> f;
  for (const auto& a : ads) f.push_back(a["format"]);
  return f;
}

// One run as a fragment of the steps array. It ends in a comma, so another step has to follow it,
// and the text before it must end in a comma too.
constexpr const char* kRun = R"(
    {"action": "push", "force": 0.9},
    {"action": "wait_run_end", "timeout": 120},
    {"action": "wait", "seconds": 3},)";

TEST(AdsScript, ReplaysFromTheResultsScreenShowInterstitialsNinetySecondsApart) {
  // The 95 s wait outlasts the hold set by the start-up ad, so the first replay gets an
  // interstitial. The second replay comes too soon and has no close_ad step; the third follows
  // another 90 s wait.
  std::string script = std::string(R"({"seed": 3, "ads": {"fill": 1, "latency": 0.5, "close_delay": 2},
    "steps": [
    {"action": "load_scene", "name": "PlayingScene"},
    {"action": "wait", "seconds": 3.5},
    {"action": "close_ad"},
    {"action": "wait", "seconds": 95},)") + kRun + R"(
    {"action": "press", "widget": "bt_again"},
    {"action": "close_ad"},)" + kRun + R"(
    {"action": "press", "widget": "bt_again"},)" + kRun + R"(
    {"action": "wait", "seconds": 90},
    {"action": "press", "widget": "bt_again"},
    {"action": "close_ad"},
    {"action": "wait", "seconds": 1}]})";
  wftest::ScriptOutcome o = wftest::RunScriptSession(script);
  ASSERT_EQ(o.rc, 0) << o.err;
  ASSERT_TRUE(o.result.is_object());
  // The app-open ad at start, then one interstitial for the first two replays and one after 90 s.
  EXPECT_EQ(Formats(o.result["ads"]), (std::vector<std::string>{"APPOPEN", "INTER", "INTER"}));
  ASSERT_EQ(o.result["runs"].size(), 3u);
  // Entry 0 is the app-open ad, so entries 1 and 2 are the two interstitials.
  double gap = o.result["ads"][2]["at"].get<double>() - o.result["ads"][1]["at"].get<double>();
  EXPECT_GT(gap, 90);
  int impressions = 0;
  for (const auto& e : o.result["events"]) impressions += e == "ad_impression";
  EXPECT_EQ(impressions, 3) << "every paid impression is reported";
}

TEST(AdsScript, TheSameSeedShowsTheSameAds) {
  const char* script = R"({"seed": 5, "ads": {"fill": 0.5, "latency": 1},
    "steps": [{"action": "load_scene", "name": "PlayingScene"}, {"action": "wait", "seconds": 3.5},
              {"action": "screenshot", "file": "/dev/null"}]})";
  wftest::ScriptOutcome a = wftest::RunScriptSession(script), b = wftest::RunScriptSession(script);
  ASSERT_EQ(a.rc, 0) << a.err;
  // With a fill of 0.5 whether an ad loads is a matter of chance, so equal lists show that the
  // seed settles it.
  EXPECT_EQ(a.result["ads"], b.result["ads"]);
  EXPECT_EQ(a.result["state_hash"], b.result["state_hash"]);
}

TEST(AdsScript, AdSettingsAndCloseAdAreChecked) {
  struct Case { const char* script; const char* message; };
  for (Case c : {Case{R"({"ads": {"latency": 1}, "steps": []})", "needs \"fill\""},
                 Case{R"({"ads": {"fill": 2}, "steps": []})", "\"fill\" must be a number from 0 to 1"},
                 Case{R"({"steps": [{"action": "close_ad"}]})", "needs \"ads\""}}) {
    wftest::ScriptOutcome o = wftest::RunScriptSession(c.script);
    EXPECT_EQ(o.rc, 2) << c.script;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

}  // namespace
