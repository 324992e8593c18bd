// Analytics: the parameter-name rules, events written as JSON lines in the data folder and rotated at 1 MB,
// the player's switch, and a folder that cannot be written changing nothing in the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/script_driver.h"
#include "engine/platform/ads_analytics.h"
#include "framework/analytics_logger.h"
#include "framework/settings/game_setting_manager.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;
using Vorlo::AnalyticsLogger;

namespace {

// A folder that starts empty and is deleted with the object. The process id keeps test programs
// running side by side apart; within one process, two folders alive together need different tags,
// or the second would wipe the first.
struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& tag = "dir")
      : path(fs::temp_directory_path() / ("wf_analytics_" + std::to_string(::getpid()) + "_" + tag)) {
    fs::remove_all(path), fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

// One JSON value per line. The parser throws on a broken or half-written line, which fails the
// test instead of skipping the line.
std::vector<nlohmann::json> Lines(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

class AnalyticsTest : public wftest::EngineTest {};

// Each event also carries a valid parameter, "ok", so a count that stays put shows that the bad
// name took the good one down with it. The cases pin the limits: 100 letters pass and 101 do not,
// an underscore passes inside a name but not in front, and a digit fails even at the end.
TEST_F(AnalyticsTest, AnInvalidParameterNameDropsTheWholeEvent) {
  struct Case { std::string name; bool sent; };
  for (const Case& c : {Case{"level", true}, Case{"level_one", true}, Case{std::string(100, 'a'), true},
                        Case{std::string(101, 'a'), false}, Case{"level_1", false}, Case{"le vel", false},
                        Case{"1level", false}, Case{"_level", false}, Case{"", false}}) {
    // The list of sent events keeps growing through the loop, so the difference is what counts: 1
    // for a name that passes, 0 for one that does not.
    size_t before = AnalyticsLogger::sentEvents().size();
    AnalyticsLogger::LogEvent("try", {{"ok", "x"}, {c.name, "y"}});
    EXPECT_EQ(AnalyticsLogger::sentEvents().size() - before, c.sent ? 1u : 0u) << "\"" << c.name << "\"";
  }
}

TEST_F(AnalyticsTest, EventsAreJsonLinesInTheDataFolderAndTheSwitchStopsThem) {
  TempDir dir;
  engine::AnalyticsService::SetFolder(dir.path);
  engine::AdSdk::AdInfo info;
  info.networkName = "House";
  info.adUnitIdentifier = "unit-1";
  info.revenue = 0;
  AnalyticsLogger::TrackAnalyticsRevenue(info);
  AnalyticsLogger::LogEvent("Map_map001");
  // Turned off between the two map events, so the file must end with the first of them.
  AnalyticsLogger::SetAnalyticsOn(false);
  AnalyticsLogger::LogEvent("Map_map002");
  // Has the written events in the file before it is read back.
  engine::AnalyticsService::Flush();
  auto lines = Lines(dir.path / "events.jsonl");
  ASSERT_EQ(lines.size(), 2u) << "nothing once the player turned analytics off";
  EXPECT_EQ(lines[0]["event"], "ad_impression");
  const auto& p = lines[0]["params"];
  EXPECT_EQ(p["ad_platform"], "AppLovin");
  EXPECT_EQ(p["ad_source"], "House");
  EXPECT_EQ(p["ad_unit_name"], "unit-1");
  // The type is checked separately from the value, so that a revenue sent as the text "0" does not
  // pass.
  EXPECT_TRUE(p["value"].is_number()) << "an impression of revenue 0 is still sent, as a number";
  EXPECT_EQ(p["value"], 0);
  EXPECT_EQ(p["currency"], "USD");
  EXPECT_EQ(lines[1]["event"], "Map_map001");
  EXPECT_FALSE(AnalyticsLogger::IsAnalyticsOn()) << "the switch is stored";
}

TEST_F(AnalyticsTest, TheFileRotatesAtOneMegabyte) {
  TempDir dir;
  engine::AnalyticsService::SetFolder(dir.path);
  std::string big(500, 'x');
  // 4000 events with 500 characters of padding make at least 2,000,000 bytes, enough to go past
  // the limit.
  for (int i = 0; i < 4000; ++i) AnalyticsLogger::LogEvent("Big", {{"padding", big}});
  engine::AnalyticsService::Flush();
  ASSERT_TRUE(fs::exists(dir.path / "events.1.jsonl"));
  EXPECT_LE(fs::file_size(dir.path / "events.jsonl"), engine::AnalyticsService::kRotateBytes);
  EXPECT_LE(fs::file_size(dir.path / "events.1.jsonl"), engine::AnalyticsService::kRotateBytes);
  // The rotated file must be nearly full, within 1024 bytes of the limit. Each line is little more
  // than its 500 characters of padding, so rotating only when the next one would not fit leaves a
  // smaller gap than that.
  EXPECT_GT(fs::file_size(dir.path / "events.1.jsonl"), engine::AnalyticsService::kRotateBytes - 1024);
  EXPECT_EQ(engine::AnalyticsService::droppedLines(), 0);
}

// Plays one scripted run, ad included, on a save in the given folder and returns its report. The
// seed is fixed, so two calls can be compared; wall_seconds is real time and differs from run to
// run, so it is taken out.
nlohmann::json Session(const fs::path& dataDir) {
  wreckfall::app::ScriptOptions o;
  o.inMemoryStore = false;
  o.dataDir = dataDir;
  std::ostringstream out, err;
  int rc = wreckfall::app::RunScriptText(R"({"seed": 4, "ads": {"fill": 1, "latency": 0.5}, "steps": [
    {"action": "load_scene", "name": "PlayingScene"},
    {"action": "wait", "seconds": 3.5}, {"action": "close_ad"},
    {"action": "push", "force": 0.8}, {"action": "wait_run_end", "timeout": 120}]})", o, out, err);
  EXPECT_EQ(rc, 0) << err.str();
  nlohmann::json r = nlohmann::json::parse(out.str());
  r.erase("wall_seconds");
  return r;
}

TEST(AnalyticsFailure, AFolderThatCannotBeWrittenChangesNothingInTheGame) {
  TempDir good("good"), bad("bad");
  // A plain file where the analytics folder should be: every write fails, even for a superuser.
  std::ofstream(bad.path / "analytics") << "not a folder";
  // Both sessions play the same script and differ only in their folder, so any difference between
  // the reports comes from the analytics folder being unusable.
  nlohmann::json written = Session(good.path);
  nlohmann::json failed = Session(bad.path);
  EXPECT_EQ(failed, written);
  // Shows that the good session really wrote events; without this, two sessions that both wrote
  // nothing would also compare equal.
  EXPECT_TRUE(fs::exists(good.path / "analytics" / "events.jsonl"));
  // The file in the way must still be there, neither deleted nor replaced by a folder.
  EXPECT_TRUE(fs::is_regular_file(bad.path / "analytics"));
}

}  // namespace

#include "ui/ui_manager.h"
#include "ui_screen_fixture.h"

namespace {

// Uses the fixture with real scenes, since the switch is reached here by a click in the dialog and
// not by a call.
class AnalyticsSwitchTest : public wftest::GameScreenTest {};

TEST_F(AnalyticsSwitchTest, TheSettingsDialogsSwitchTurnsAnalyticsOffAndIsRemembered) {
  OpenScene("HomeScene");
  ASSERT_NE(Wreckfall::UI::UIManager::ShowSettingDialog(), nullptr);
  RunFrames(2);
  engine::GameObject* row = engine::SceneManager::Find("Row_Analytics");
  ASSERT_NE(row, nullptr) << "the settings dialog has an analytics row";
  EXPECT_TRUE(AnalyticsLogger::IsAnalyticsOn()) << "on by default";
  EXPECT_TRUE(row->FindChild("on", true)->activeSelf());
  MaybeScreenshot("settings_analytics_on.png");
  engine::GameObject* toggle = row->FindChild("bt_toggle", false);
  engine::Input::InjectClick(CentreOf(toggle));
  RunFrames(3);
  EXPECT_FALSE(AnalyticsLogger::IsAnalyticsOn());
  EXPECT_TRUE(row->FindChild("off", true)->activeSelf());
  // Counted after the click, so that events the game sent while the dialog opened do not matter.
  size_t sent = AnalyticsLogger::sentEvents().size();
  AnalyticsLogger::LogEvent("Map_map001");
  EXPECT_EQ(AnalyticsLogger::sentEvents().size(), sent);
  // The fallback "?" tells a stored "false" from a key that was never written.
  EXPECT_EQ(Vorlo::GameSettingManager::GetSettingValue(AnalyticsLogger::kSwitchKey, "?"), "false") << "stored";
}

}  // namespace
