// A clip of a real pushed run on a real map, captured headless and read back with giflib.
#include <cmath>
#include <fstream>
#include <iterator>

#include "clips/clip_capture.h"
#include "engine/core/time.h"
#include "engine/platform/view_capture.h"
#include "game/clip_fixture.h"
#include "support/animation_frames.h"

namespace {

using Wreckfall::Clips::ClipCapture;
using Wreckfall::Clips::ClipFormat;
using Wreckfall::Clips::ClipSettings;

struct Recorded {
  double pushed = -1, ended = -1;  // the clock at the clip's first frame and when the run had ended
  std::vector<int> sampledFrames;  // clip frames whose source pictures were kept
  std::vector<engine::FrameCapture> sources;
};

class ClipCaptureTest : public wftest::ClipTest {
 protected:
  // Pushes with full force and feeds the clip after every frame (the clock: unscaled time, as the player
  // saw the run) until the run ends, by itself or by the stop after stopAfter seconds. Keeps every
  // sampleEvery-th source picture, drawn as the clip draws it.
  Recorded Record(ClipCapture& clip, int sampleEvery, double stopAfter = -1) {
    Recorded r;
    manager().Push(1.0f);
    const double limit = engine::Time::unscaledTime() + 90;  // slow motion stretches a run on this clock
    while (engine::Time::unscaledTime() < limit) {
      RunFrames(1);
      const double t = engine::Time::unscaledTime();
      if (stopAfter >= 0 && r.pushed >= 0 && t - r.pushed >= stopAfter) manager().CompleteDismount();
      const int before = clip.frames();
      clip.OnFrame(t);
      if (r.pushed < 0 && clip.recording()) r.pushed = t;
      if (clip.frames() > before && before % sampleEvery == 0) {
        r.sampledFrames.push_back(before);
        r.sources.push_back(engine::CaptureView(clip.width(), clip.height()));
      }
      if (manager().runCompleted()) {
        r.ended = t;
        break;
      }
    }
    return r;
  }
};

struct RunCase {
  const char* name;
  double stopAfter;  // < 0: the run ends by itself (after more than ten seconds on map001)
  ClipFormat format;
  double meanBound;  // the frames' mean channel error and the error 99.5 % of channels stay within
  int p995Bound;
};
class ClipOfARun : public ClipCaptureTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ClipOfARun, Is480WideAt30FramesASecondAndLooksLikeTheRun) {
  ClipSettings settings;
  settings.format = GetParam().format;
  ClipCapture clip(settings);
  Recorded r = Record(clip, 15, GetParam().stopAfter);
  ASSERT_GT(r.pushed, 0) << "the clip never started";
  ASSERT_GT(r.ended, 0) << "the run did not end";
  EXPECT_TRUE(clip.complete());
  const int taken = clip.frames();
  RunFrames(30);
  clip.OnFrame(engine::Time::unscaledTime());  // the results screen is not filmed
  EXPECT_EQ(clip.frames(), taken);

  const bool gif = GetParam().format == ClipFormat::Gif;
  const auto file = folder / (gif ? "crash.gif" : "crash.webp");
  std::string error;
  ASSERT_TRUE(clip.Finish(file, &error)) << error;
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  wftest::AnimationFrames back = gif ? wftest::ReadGif(bytes) : wftest::ReadWebp(bytes);
  ASSERT_TRUE(back.error.empty()) << back.error;
  EXPECT_EQ(back.width, 480);
  EXPECT_EQ(back.height, 270);  // the 16:9 screen's shape
  EXPECT_TRUE(back.loopsForever);
  const int expected = std::min(300, static_cast<int>(std::ceil((r.ended - r.pushed) * 30 - 1e-3)));
  auto gridTime = [](int frame) { return (frame * 100 + 15) / 30; };  // centiseconds at 30 frames a second
  // A GIF keeps every frame; WebP lengthens a frame instead of repeating it. Either way every frame ends
  // on the 30 Hz grid (3 or 4 centiseconds a frame) and the clip lasts the expected frames' time.
  if (gif) EXPECT_EQ(static_cast<int>(back.frames.size()), expected) << "run of " << r.ended - r.pushed << " s";
  EXPECT_LE(static_cast<int>(back.frames.size()), expected);
  std::vector<int> ends;  // of each decoded frame
  int shown = 0, onGrid = 0;
  for (size_t i = 0; i < back.delays.size(); ++i) {
    ends.push_back(shown += back.delays[i]);
    while (gridTime(onGrid) < shown) ++onGrid;
    ASSERT_EQ(gridTime(onGrid), shown) << "frame " << i << " ends off the grid";
  }
  EXPECT_EQ(shown, gridTime(expected));
  // The decoded frame on screen when the clip's frame k starts.
  auto shownAt = [&](int k) {
    size_t j = 0;
    while (j + 1 < ends.size() && ends[j] <= gridTime(k)) ++j;
    return j;
  };

  // The frames are what was drawn, within the format's error (measured on map001: GIF a mean of 0.1 to 0.2
  // per channel and 99.5 % of channels within 3 to 5; WebP, lossy, a mean of 1.5 and within 27:
  // its colour at half resolution blurs the bricks' edges).
  double sum = 0;
  std::vector<size_t> histogram(256, 0);
  size_t channels = 0;
  ASSERT_FALSE(r.sources.empty());
  for (size_t s = 0; s < r.sources.size(); ++s) {
    const auto& src = r.sources[s].pixels;
    const auto& got = back.frames[shownAt(r.sampledFrames[s])];
    ASSERT_EQ(src.size(), got.size());
    for (size_t i = 0; i < src.size(); ++i)
      for (int ch = 0; ch < 3; ++ch) {
        const int d = std::abs((&src[i].r)[ch] - (&got[i].r)[ch]);
        sum += d;
        ++histogram[static_cast<size_t>(d)];
        ++channels;
      }
  }
  size_t within = 0;
  int p995 = 0;
  while (p995 < 255 && (within += histogram[static_cast<size_t>(p995)]) < channels * 995 / 1000) ++p995;
  EXPECT_LE(sum / static_cast<double>(channels), GetParam().meanBound);
  EXPECT_LE(p995, GetParam().p995Bound);
}

INSTANTIATE_TEST_SUITE_P(Map001, ClipOfARun,
                         ::testing::Values(RunCase{"CappedAtTenSeconds", -1, ClipFormat::Gif, 0.6, 10},
                                           RunCase{"StoppedAfterFourSeconds", 4.2, ClipFormat::Gif, 0.6, 10},
                                           RunCase{"AsWebp", -1, ClipFormat::Webp, 2.5, 36}),
                         [](const auto& info) { return std::string(info.param.name); });

// A caller drawing 15 frames a second (every sixth frame of the 90 Hz clock): each picture fills the two
// frames due, so the clip keeps its pace.
TEST_F(ClipCaptureTest, SlowCallerStillGetsThirtyFramesASecond) {
  ClipCapture clip;
  manager().Push(1.0f);
  double first = -1, last = -1;
  for (int frame = 1; frame <= 6 * 30; ++frame) {
    RunFrames(1);
    if (frame % 6) continue;
    last = engine::Time::unscaledTime();
    clip.OnFrame(last);
    if (first < 0) first = last;
  }
  std::string error;
  ASSERT_TRUE(clip.Finish(folder / "slow.gif", &error)) << error;
  wftest::AnimationFrames back = wftest::ReadGif(folder / "slow.gif");
  ASSERT_EQ(static_cast<int>(back.frames.size()), static_cast<int>(std::lround((last - first) * 30)) + 1);
  for (size_t i = 1; i + 1 < back.frames.size(); i += 2) {
    EXPECT_TRUE(back.frames[i] == back.frames[i + 1]) << "frames " << i << " and " << i + 1;
    EXPECT_FALSE(back.frames[i] == back.frames[i - 1]) << "frames " << i - 1 << " and " << i;
  }
}

TEST_F(ClipCaptureTest, FullDiskFailsWithItsMessage) {
  ClipSettings half;
  half.maxSeconds = 0.5f;
  ClipCapture clip(half);
  Record(clip, 1000);
  ASSERT_EQ(clip.frames(), 15);
  std::string error;
  EXPECT_FALSE(clip.Finish("/dev/full", &error));
  EXPECT_EQ(error, "Could not write /dev/full: No space left on device");
  // The clip is kept: it can still go elsewhere.
  ASSERT_TRUE(clip.Finish(folder / "retry.gif", &error)) << error;
  EXPECT_EQ(wftest::ReadGif(folder / "retry.gif").frames.size(), 15u);
}

TEST_F(ClipCaptureTest, NoPushNoClip) {
  ClipCapture clip;
  for (int i = 0; i < 90; ++i) {
    RunFrames(1);
    clip.OnFrame(engine::Time::unscaledTime());
  }
  EXPECT_FALSE(clip.recording());
  EXPECT_EQ(clip.frames(), 0);
  std::string error;
  EXPECT_FALSE(clip.Finish(folder / "none.gif", &error));
  EXPECT_EQ(error, "No clip: the run was not pushed while it was recording");
  EXPECT_FALSE(std::filesystem::exists(folder / "none.gif"));
}

}  // namespace
