// A clip made from a replay file, as `--replay FILE --clip OUT.gif` makes it: the recorded run is played
// again headless and its crash filmed from the push; a file that cannot be played films nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "clips/replay_clip.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/clip_fixture.h"
#include "replay/replay_recorder.h"
#include "replay/replay_store.h"
#include "ui/replay_view.h"
#include "ui/ui_complete.h"
#include "support/animation_frames.h"

namespace {

using Wreckfall::Clips::ReplayClipResult;
using Wreckfall::Clips::SaveReplayClip;

class ReplayClipTest : public wftest::ClipTest {};

TEST_F(ReplayClipTest, AReplayFileBecomesAClipOfItsCrashAndABadFileBecomesNothing) {
  manager().Push(1.0f);
  ASSERT_TRUE(RunUntilComplete(90));
  ASSERT_NE(Wreckfall::Replay::Recorder::lastRun(), nullptr);
  std::string error;
  std::filesystem::create_directories(folder);
  const auto replay = folder / "run.json";
  ASSERT_TRUE(Wreckfall::Replay::ReplayStore::Export(*Wreckfall::Replay::Recorder::lastRun(), replay, error)) << error;

  ReplayClipResult made = SaveReplayClip(replay.string(), folder / "crash.gif");
  ASSERT_TRUE(made.written) << made.error;
  wftest::AnimationFrames back = wftest::ReadGif(folder / "crash.gif");
  ASSERT_TRUE(back.error.empty()) << back.error;
  EXPECT_EQ(back.width, 480);
  EXPECT_EQ(back.height, 270);
  // A full push on map001 lasts longer than the clip's ten seconds.
  EXPECT_EQ(made.frames, 300);
  EXPECT_EQ(back.frames.size(), 300u);

  // A cut file is refused before anything is filmed: no clip under the name.
  std::string text;
  {
    std::ifstream in(replay, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto cut = folder / "cut.json";
  std::ofstream(cut, std::ios::binary) << text.substr(0, text.size() / 2);
  ReplayClipResult refused = SaveReplayClip(cut.string(), folder / "cut.gif");
  EXPECT_FALSE(refused.written);
  EXPECT_FALSE(refused.error.empty());
  EXPECT_EQ(refused.frames, 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "cut.gif"));
}

// Slow motion is slow in a clip: it is filmed at 30 frames a second of the time the player watched, so a
// run stopped eight seconds after its push lasts eight seconds in the clip, however much of it was slowed.
TEST_F(ReplayClipTest, AClipRunsOnThePlayersClockSoSlowMotionStaysSlow) {
  manager().Push(1.0f);
  const double pushedAt = engine::Time::unscaledTime(), pushedGame = engine::Time::time();
  // The last frame the replay shows is the one before the stop.
  double shownAt = pushedAt, shownGame = pushedGame;
  while (engine::Time::unscaledTime() - pushedAt < 8.0) {
    shownAt = engine::Time::unscaledTime();
    shownGame = engine::Time::time();
    RunFrames(1);
  }
  manager().CompleteDismount();
  RunFrames(2);
  const double watched = shownAt - pushedAt, simulated = shownGame - pushedGame;
  ASSERT_LT(simulated, watched - 1.0) << "the crash was not slowed for a second or more";
  std::string error;
  std::filesystem::create_directories(folder);
  const auto replay = folder / "stopped.json";
  ASSERT_NE(Wreckfall::Replay::Recorder::lastRun(), nullptr);
  ASSERT_TRUE(Wreckfall::Replay::ReplayStore::Export(*Wreckfall::Replay::Recorder::lastRun(), replay, error)) << error;

  ReplayClipResult made = SaveReplayClip(replay.string(), folder / "slow.gif");
  ASSERT_TRUE(made.written) << made.error;
  wftest::AnimationFrames back = wftest::ReadGif(folder / "slow.gif");
  ASSERT_TRUE(back.error.empty()) << back.error;
  EXPECT_EQ(static_cast<int>(back.frames.size()), made.frames);
  // A frame at the push and one for every 30th of a second watched after it.
  EXPECT_EQ(made.frames, static_cast<int>(std::floor(watched * 30 + 1e-3)) + 1)
      << watched << " s watched, " << simulated << " s simulated";
  int shown = 0;
  for (int cs : back.delays) shown += cs;
  EXPECT_NEAR(shown / 100.0, watched, 0.05) << "the clip plays as long as the run was watched";
}

// The results screen's SAVE CLIP: the run just finished is filmed through the watching view (the window's
// frames drive it) into the pictures folder, and the screen says where the clip went.
TEST_F(ReplayClipTest, SaveClipOnTheResultsFilmsTheRunIntoThePicturesFolder) {
  std::filesystem::create_directories(folder / "config");
  ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  ::setenv("XDG_PICTURES_DIR", (folder / "pictures").c_str(), 1);
  manager().Push(1.0f);
  ASSERT_TRUE(RunUntilComplete(90));
  RunFrames(30);
  auto* results = Wreckfall::UI::UIComplete::instance();
  ASSERT_NE(results, nullptr);
  ASSERT_TRUE(results->SaveClip());
  int windowFrames = 0;
  while (Wreckfall::UI::ReplayView::DisplayFrame() && windowFrames < 5000) ++windowFrames;
  ::unsetenv("XDG_PICTURES_DIR");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_FALSE(Wreckfall::UI::ReplayView::open());
  ASSERT_NE(results->txt_clip.get(), nullptr);
  const std::string said = results->txt_clip->text;
  ASSERT_EQ(said.rfind("Clip saved: ", 0), 0u) << said;
  const std::filesystem::path file = said.substr(std::string("Clip saved: ").size());
  EXPECT_EQ(file.parent_path(), folder / "pictures" / "Wreckfall");
  wftest::AnimationFrames back = wftest::ReadGif(file);
  ASSERT_TRUE(back.error.empty()) << back.error;
  EXPECT_EQ(back.width, 480);
  EXPECT_EQ(back.frames.size(), 300u);
  // Ten seconds of the player's time from the push: 900 recorded frames, six a window frame.
  EXPECT_NEAR(windowFrames, 150, 2);
}

}  // namespace
