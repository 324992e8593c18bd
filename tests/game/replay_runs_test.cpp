// Recorded runs played again give the recording's run state hash at every frame: a table over the props of
// every family and each kind of input, through the real scripted sessions. (Camera drags and zooms:
// replay_camera_test.cpp.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/script_session.h"
#include "replay/replay_file.h"

namespace {

using nlohmann::json;

struct Row {
  const char* name;
  const char* map;
  const char* kit;
  std::vector<json> props;  // place_prop steps
  std::vector<json> input;  // after the push
  const char* expectKind;   // an input kind the file must hold
  // When set, the two runs before the recorded one are other runs: these props (none when empty), then
  // cleared away before the recorded run's own are placed.
  bool differentBefore = false;
  std::vector<json> earlierProps = {};
};

json Prop(const char* id, double x, double y) { return {{"action", "place_prop"}, {"id", id}, {"x", x}, {"y", y}}; }
json Wait(double s) { return {{"action", "wait"}, {"seconds", s}}; }

// The same run played twice (a replay is watched after a run like the one before it), the second recorded,
// saved and played again.
json Session(const Row& row, const std::string& file) {
  json steps = json::array();
  steps.push_back({{"action", "load_scene"}, {"name", "PlayingScene"}});
  steps.push_back({{"action", "choose"}, {"map", row.map}, {"vehicle", "default"}, {"skin", "default"}, {"kit", row.kit}});
  for (int run = 0; run < 3; ++run) {
    const bool earlier = row.differentBefore && run < 2;
    if (row.differentBefore && run == 2) steps.push_back({{"action", "press"}, {"widget", "bt_clear_props"}});
    for (const json& p : earlier ? row.earlierProps : row.props) steps.push_back(p);
    steps.push_back(Wait(0.3));
    steps.push_back({{"action", "push"}, {"force", 0.9}});
    for (const json& in : row.input) steps.push_back(in);
    steps.push_back({{"action", "wait_run_end"}, {"timeout", 120}});
    if (run < 2) steps.push_back({{"action", "next_run"}});
  }
  steps.push_back({{"action", "save_replay"}, {"file", file}});
  steps.push_back({{"action", "play_replay"}, {"file", file}});
  return {{"seed", 7}, {"steps", steps}};
}

class ReplayRunsTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("wf_replay_runs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_P(ReplayRunsTest, PlayingTheRecordingAgainGivesItsHashAtEveryFrame) {
  const Row& row = GetParam();
  std::string file = (dir / "run.json").string();
  wftest::ScriptOutcome o = wftest::RunScriptSession(Session(row, file).dump());
  ASSERT_EQ(o.rc, 0) << o.err;
  ASSERT_TRUE(o.result.is_object());
  ASSERT_EQ(o.result["runs"].size(), 3u);

  std::string error;
  auto run = Wreckfall::Replay::ReadReplay(file, error);
  ASSERT_TRUE(run) << error;
  EXPECT_EQ(run->map, row.map);
  EXPECT_EQ(run->totalScore, o.result["runs"][2]["totalScore"].get<int>());
  EXPECT_EQ(static_cast<int>(run->hashes.size()), run->endFrame - 1);
  if (std::string(row.expectKind) == "stop") {
    EXPECT_TRUE(run->stopped);
  } else {
    bool hasKind = false;
    const json file = json::parse(Wreckfall::Replay::ToText(*run));
    for (const json& in : file["inputs"]) hasKind = hasKind || in["kind"] == row.expectKind;
    EXPECT_TRUE(hasKind) << "no " << row.expectKind << " input recorded";
  }

  ASSERT_EQ(o.result["replays"].size(), 1u);
  const json& played = o.result["replays"][0];
  EXPECT_EQ(played["diverged_at"], 0) << "the replay left its recording";
  EXPECT_EQ(played["frames"].get<int>(), run->endFrame - 1);
}

// On map001 the props stand on the slope the rider comes down; map002 to map004 hold stacks of their own.
const std::vector<Row> kRows = {
    {"gun_push_map001", "map001", "none", {Prop("PistolGun", 100, -54.3)}, {}, "push"},
    {"gun_stop_map001", "map001", "none", {Prop("PistolGun", 100, -54.3)},
     {Wait(2.0), {{"action", "press"}, {"widget", "bt_reset"}}}, "stop"},
    {"bow_eject_map001", "map001", "none", {Prop("Bow", 100, -54.3)}, {Wait(0.8), {{"action", "eject"}}}, "eject"},
    {"laser_kit_map001", "map001", "bomb", {Prop("LaserWeapon", 100, -54.3)}, {Wait(0.8), {{"action", "use_kit"}}},
     "use_kit"},
    {"explosive_push_map001", "map001", "none", {Prop("HardTnt", 10, 0.5)}, {}, "place_prop"},
    {"glass_stop_map001", "map001", "none", {Prop("Glass", 41.8, -5.2)},
     {Wait(1.5), {{"action", "press"}, {"widget", "bt_reset"}}}, "stop"},
    {"trap_eject_map001", "map001", "none", {Prop("Saw", 100, -54.3)}, {Wait(0.8), {{"action", "eject"}}}, "eject"},
    {"spikes_push_map001", "map001", "none", {Prop("SpikeTrap", 100, -54.3)}, {}, "place_prop"},
    {"drone_kit_map001", "map001", "missile", {Prop("Drone", 128, -66)}, {Wait(0.8), {{"action", "use_kit"}}},
     "use_kit"},
    {"monster_eject_map001", "map001", "none", {Prop("MonsterBox", 100, -54.3)}, {Wait(0.8), {{"action", "eject"}}},
     "eject"},
    {"push_map002", "map002", "none", {}, {}, "push"},
    {"kit_map002", "map002", "bomb", {}, {Wait(0.8), {{"action", "use_kit"}}}, "use_kit"},
    {"push_map003", "map003", "none", {}, {}, "push"},
    {"eject_map003", "map003", "none", {}, {Wait(0.8), {{"action", "eject"}}}, "eject"},
    {"push_map004", "map004", "none", {}, {}, "push"},
    // Recorded after runs unlike it: whatever those made and moved must not reach the recorded run.
    {"glass_after_plain_runs_map001", "map001", "none", {Prop("Glass", 41.8, -5.2)}, {}, "place_prop", true},
    {"gun_after_tnt_runs_map002", "map002", "none", {Prop("PistolGun", 20, 0.5)}, {}, "place_prop", true,
     {Prop("HardTnt", 30, -2)}},
};

INSTANTIATE_TEST_SUITE_P(Table, ReplayRunsTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
