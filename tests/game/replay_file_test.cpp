// The replay file and where runs are kept: another build, a damaged or cut file and a bad version are
// refused with their message and nothing changed; a map keeps its best run (only a higher score replaces
// it) and its last ten; map ids cannot lead outside the replays folder.
#include <gtest/gtest.h>

#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"

#include <algorithm>
#include <filesystem>
#include <vector>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/platform/presentation.h"
#include "engine/render/render_stats.h"
#include "game/game_fixture.h"
#include "replay/replay_file.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "replay/replay_store.h"
#include "replay/run_hash.h"
#include "ui/ui_complete.h"
#include "ui/ui_game_play_manager.h"

namespace {

using namespace Wreckfall::Replay;
using nlohmann::json;

// A run of the playing scene recorded after one like it, as a player watches it from the results.
class RecordedRunTest : public wftest::PlayingSceneTest {
 protected:
  void AfterInit() override {
    // A plain ground: the run is the placed props' and the push's alone.
    Wreckfall::Environment::MapManager::itemListReader().SetActiveID("test_plain");
    wftest::PlayingSceneTest::AfterInit();
  }
  void PlayOneRun() {
    Wreckfall::UI::UIGamePlayManager::instance()->PushWith(0.8f);
    ASSERT_TRUE(RunUntilComplete(90));
  }
  void RecordSecondRun() {
    PlayOneRun();
    Wreckfall::UI::UIComplete::instance()->Replay();
    RunFrames(2);
    PlayOneRun();
    ASSERT_NE(Recorder::lastRun(), nullptr);
  }
};

TEST_F(RecordedRunTest, FileRoundTripsExactlyAndRefusalsChangeNothing) {
  RecordSecondRun();
  const ReplayRun& run = *Recorder::lastRun();
  std::string text = ToText(run);
  std::string error;
  auto back = FromText(text, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(ToText(*back), text);

  json j = json::parse(text);
  json otherBuild = j;
  otherBuild["build"] = "0.0.9-native";
  // The same version on the same platform, built again from other code.
  json rebuilt = j;
  const std::string ours = BuildId();
  ASSERT_NE(ours, std::string(WF_VERSION) + "-native") << "the build id names the program's own build";
  rebuilt["build"] = std::string(WF_VERSION) + "-native-0123456789abcdef";
  json badVersion = j;
  badVersion["version"] = kReplayVersion + 1;
  json damaged = j;
  damaged["hashes"].erase(damaged["hashes"].begin());
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {{otherBuild.dump(), "recorded by another build"},
               {rebuilt.dump(), "recorded by another build"},
               {badVersion.dump(), "version this game cannot play"},
               {text.substr(0, text.size() / 2), "damaged or cut short"},
               {damaged.dump(), "damaged"},
               {"", "damaged or cut short"}};
  const uint64_t before = engine::Engine::Get().StateHash();
  const int completed = manager().completedRuns();
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(FromText(c.text, why));
    EXPECT_NE(why.find(c.message), std::string::npos) << why;
  }
  // A run of another build that reaches the player is refused before anything moves.
  ReplayRun foreign = run;
  foreign.build = "0.0.9-native";
  EXPECT_FALSE(Player::Begin(foreign, error));
  EXPECT_FALSE(Player::active());
  EXPECT_EQ(engine::Engine::Get().StateHash(), before);
  EXPECT_EQ(manager().completedRuns(), completed);
}

TEST_F(RecordedRunTest, WatchingARunPaysNothingAndPutsTheClockBack) {
  RecordSecondRun();
  const int completed = manager().completedRuns();
  const double clock = engine::Time::time();
  std::string error;
  ASSERT_TRUE(Player::Begin(*Recorder::lastRun(), error)) << error;
  while (Player::StepFrame()) {}
  EXPECT_EQ(Player::divergedAt(), 0);
  EXPECT_EQ(Player::frame(), Recorder::lastRun()->endFrame - 1);
  Player::End();
  EXPECT_EQ(manager().completedRuns(), completed);
  EXPECT_EQ(engine::Time::time(), clock);
}

// Scrubbing re-simulates from the start: whatever the order of the seeks, a frame is the same frame.
TEST_F(RecordedRunTest, ScrubbingBackAndForthLandsOnTheFramesOfAStraightPlay) {
  RecordSecondRun();
  std::string error;
  ASSERT_TRUE(Player::Begin(*Recorder::lastRun(), error)) << error;
  std::vector<uint64_t> straight{0};
  while (Player::StepFrame()) straight.push_back(RunStateHash());
  const int last = Player::lastFrame();
  ASSERT_GT(last, 60);
  for (int target : {last / 2, 10, last - 1, last / 3, last / 3 + 1, 1}) {
    Player::Seek(target);
    EXPECT_EQ(Player::frame(), target);
    EXPECT_EQ(RunStateHash(), straight[static_cast<size_t>(target)]) << "frame " << target;
  }
  EXPECT_EQ(Player::divergedAt(), 0);
  Player::End();
}

// Scrubbing in a window: the frames a seek passes over (back or forth) are neither drawn nor heard; the
// frames played after it are both.
TEST_F(RecordedRunTest, TheFramesASeekPassesOverAreNeitherDrawnNorHeard) {
  RecordSecondRun();
  engine::PresentationOptions screen;
  screen.headless = true;
  screen.width = 160;
  screen.height = 90;
  screen.renderEveryFrame = true;  // draws every frame, as a window does
  engine::InstallPresentation(screen);
  std::string error;
  ASSERT_TRUE(Player::Begin(*Recorder::lastRun(), error)) << error;
  const int last = Player::lastFrame();
  for (int target : {last - 1, last / 3}) {
    const int drawn = engine::Render::framesDrawn(), voices = engine::Audio::voicesStarted();
    Player::Seek(target);
    EXPECT_EQ(Player::frame(), target);
    EXPECT_EQ(engine::Render::framesDrawn(), drawn) << "seeking to " << target;
    EXPECT_EQ(engine::Audio::voicesStarted(), voices) << "seeking to " << target;
  }
  const int drawn = engine::Render::framesDrawn(), voices = engine::Audio::voicesStarted();
  Player::Seek(0);
  while (Player::StepFrame()) {}
  EXPECT_EQ(engine::Render::framesDrawn() - drawn, last);
  EXPECT_GT(engine::Audio::voicesStarted(), voices) << "the run played through makes its sounds";
  EXPECT_EQ(Player::divergedAt(), 0);
  Player::End();
}

// A recording whose state the run no longer reaches is caught at that frame, not played on silently; and
// the clip hook plays a file frame by frame with the run's game time.
TEST_F(RecordedRunTest, ALeftRecordingIsNamedAtItsFrameAndTheClipHookPlaysAFile) {
  RecordSecondRun();
  ReplayRun tampered = *Recorder::lastRun();
  tampered.hashes[40] ^= 1;
  std::string error;
  ASSERT_TRUE(Player::Begin(tampered, error)) << error;
  while (Player::StepFrame()) {}
  EXPECT_EQ(Player::divergedAt(), 41);
  Player::End();

  auto file = std::filesystem::temp_directory_path() / ("wf_replay_clip_" + std::to_string(::getpid()) + ".json");
  ASSERT_TRUE(ReplayStore::Export(*Recorder::lastRun(), file, error)) << error;
  std::vector<float> times;
  EXPECT_TRUE(PlayReplayFile(file.string(), [&](float t) { times.push_back(t); }, error)) << error;
  EXPECT_EQ(static_cast<int>(times.size()), Recorder::lastRun()->endFrame - 1);
  EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
  EXPECT_FALSE(Player::active());
  EXPECT_FALSE(PlayReplayFile((file.string() + ".missing"), nullptr, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
  std::filesystem::remove(file);
}

ReplayRun Scored(const std::string& map, int score) {
  ReplayRun r;
  r.build = BuildId();
  r.map = map;
  r.totalScore = score;
  r.frameSeconds = {1.0f / 90, 1.0f / 90};
  r.endFrame = 2;
  r.hashes = {1};
  r.slowBreaks = {0, 0, 0, 0, 0};
  return r;
}

// The save in a folder of the test's own.
class ReplayStoreTest : public wftest::EngineTest {
 protected:
  void Configure(engine::EngineOptions& o) override {
    dir = std::filesystem::temp_directory_path() / ("wf_replay_store_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    o.inMemoryStore = false;
    o.dataDir = dir;
  }
  void TearDown() override {
    wftest::EngineTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(ReplayStoreTest, TheBestIsReplacedOnlyByAHigherScoreAndTheLastTenAreKept) {
  std::string error;
  EXPECT_FALSE(ReplayStore::Best("map002", error));
  for (int score : {500, 300, 500, 900, 100}) ReplayStore::Keep(Scored("map002", score));
  auto best = ReplayStore::Best("map002", error);
  ASSERT_TRUE(best) << error;
  EXPECT_EQ(best->totalScore, 900);
  for (int i = 0; i < 12; ++i) ReplayStore::Keep(Scored("map002", 1000 + i));
  auto last = ReplayStore::Last("map002");
  ASSERT_EQ(last.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(last[static_cast<size_t>(i)].totalScore, 1011 - i);  // newest first
  EXPECT_EQ(ReplayStore::Best("map002", error)->totalScore, 1011);
  EXPECT_TRUE(ReplayStore::Last("map003").empty());
}

TEST_F(ReplayStoreTest, MapIdsStayInsideTheReplaysFolder) {
  for (const char* id : {"../../escape", "/etc/x", "a/b", ".."}) {
    ASSERT_TRUE(ReplayStore::Keep(Scored(id, 1))) << id;
    std::string error;
    EXPECT_TRUE(ReplayStore::Best(id, error)) << id << ": " << error;
  }
  EXPECT_FALSE(ReplayStore::Keep(Scored(std::string(200, 'm'), 1)));  // too long to be an id
  // One escaped folder per id, each holding its best and its last run, and nothing anywhere else.
  int files = 0;
  for (auto& entry : std::filesystem::recursive_directory_iterator(dir / "replays")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    EXPECT_EQ(entry.path().parent_path().parent_path(), dir / "replays") << entry.path();
  }
  EXPECT_EQ(files, 8);
  EXPECT_FALSE(std::filesystem::exists(dir / "escape"));
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape"));
  EXPECT_EQ(ReplayStore::SafeName("../x"), "%2E%2E%2Fx");
  EXPECT_FALSE(std::filesystem::exists(dir / "escape"));
}

}  // namespace
