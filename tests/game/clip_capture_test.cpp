// A clip of a real pushed run on a real map, captured headless and read back with giflib.
#include <cmath>
#include <ctime>

#include "clips/clip_capture.h"
#include "engine/core/time.h"
#include "engine/platform/view_capture.h"
#include "game/clip_fixture.h"
#include "support/gif_frames.h"

namespace {

using Wreckfall::Clips::ClipCapture;
using Wreckfall::Clips::ClipSettings;

struct Recorded {
  double pushed = -1, ended = -1;        // the clock at the first frame of the run and when it had ended
  std::vector<int> sampledFrames;        // clip frame indices whose source pictures were kept
  std::vector<engine::FrameCapture> sources;
};

class ClipCaptureRun : public wftest::ClipTest {
 protected:
  // Pushes with full force and feeds the clip after every frame until the run ends, keeping every
  // sampleEvery-th source picture (drawn the same way the clip draws it).
  Recorded Record(ClipCapture& clip, int sampleEvery, double maxSeconds = 25) {
    Recorded r;
    manager().Push(1.0f);
    const double limit = engine::Time::unscaledTime() + maxSeconds;
    while (engine::Time::unscaledTime() < limit) {
      RunFrames(1);
      const double t = engine::Time::unscaledTime();
      if (r.pushed < 0 && clip.recording()) r.pushed = t;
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

TEST_F(ClipCaptureRun, RealCrashBecomesA480WideGifAt30FramesASecond) {
  ClipCapture clip;
  Recorded r = Record(clip, 15);
  ASSERT_GT(r.pushed, 0) << "the clip never started";
  ASSERT_GT(r.ended, 0) << "the run did not end";
  const auto file = folder / "crash.gif";
  std::string error;
  ASSERT_TRUE(clip.Finish(file, &error)) << error;

  wftest::GifFrames back = wftest::ReadGif(file);
  ASSERT_TRUE(back.error.empty()) << back.error;
  EXPECT_EQ(back.width, 480);
  EXPECT_EQ(back.height, 270);  // the 16:9 screen's shape
  EXPECT_TRUE(back.loopsForever);
  const int expected = std::min(300, static_cast<int>(std::ceil((r.ended - r.pushed) * 30 - 1e-3)));
  EXPECT_EQ(static_cast<int>(back.frames.size()), expected) << "run of " << r.ended - r.pushed << " s";
  // Every delay 3 or 4 centiseconds, adding up to 30 frames a second.
  int shown = 0;
  for (size_t i = 0; i < back.delays.size(); ++i) {
    shown += back.delays[i];
    ASSERT_EQ(shown, static_cast<int>((i + 1) * 100 / 30.0 + 0.5)) << "after frame " << i;
  }

  // The frames look like what was drawn: measured on this map, mean 0.9 and 99.5 % of channels within 12.
  double sum = 0;
  std::vector<int> histogram(256, 0);
  size_t channels = 0;
  for (size_t s = 0; s < r.sources.size(); ++s) {
    const auto& src = r.sources[s].pixels;
    const auto& got = back.frames[static_cast<size_t>(r.sampledFrames[s])];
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
  for (int d = 0; d < 256; ++d) {
    within += static_cast<size_t>(histogram[static_cast<size_t>(d)]);
    if (within < channels * 995 / 1000) p995 = d + 1;
  }
  const double mean = sum / static_cast<double>(channels);
  printf("clip: %d frames, %.2f MB, mean %.2f, p99.5 %d over %zu sampled frames\n", clip.frames(),
         clip.byteSize() / 1e6, mean, p995, r.sources.size());
  EXPECT_LE(mean, 2.0);
  EXPECT_LE(p995, 16);
}

}  // namespace
