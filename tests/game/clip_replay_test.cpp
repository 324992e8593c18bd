// A clip made from a replay file, as `--replay FILE --clip OUT.gif` makes it: the recorded run is played
// again headless and its crash filmed from the push; a file that cannot be played films nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "clips/replay_clip.h"
#include "game/clip_fixture.h"
#include "replay/replay_recorder.h"
#include "replay/replay_store.h"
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

}  // namespace
