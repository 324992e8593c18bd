// The animated WebP encoder, the clip's other format, read back with libwebp's own animation decoder.
#include <gtest/gtest.h>

#include "engine/media/webp_encoder.h"
#include "support/animation_frames.h"

namespace {

using engine::Color32;

std::vector<Color32> Picture(int w, int h, Color32 (*colour)(int x, int y)) {
  std::vector<Color32> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = colour(x, y);
  return px;
}

struct Difference {
  int largest = 0;
  double mean = 0;
};
Difference Compare(const std::vector<Color32>& a, const std::vector<Color32>& b) {
  Difference d;
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int ch = 0; ch < 3; ++ch) {
      const int e = std::abs((&a[i].r)[ch] - (&b[i].r)[ch]);
      d.largest = std::max(d.largest, e);
      sum += e;
    }
  d.mean = sum / (3.0 * a.size());
  return d;
}

// Lossy, so measured bounds: the two flat halves come back with a mean error of 1.24 (colour is kept at half
// resolution, so their edge blurs), the gradient with 2.30 and no channel off by more than 11.
TEST(WebpEncoder, FramesComeBackWithTheirDelaysCloseToThePictures) {
  const auto halves = Picture(96, 64, [](int x, int) {
    return x < 48 ? Color32{200, 30, 40, 255} : Color32{10, 60, 220, 255};
  });
  const auto gradient = Picture(96, 64, [](int x, int y) {
    return Color32{static_cast<uint8_t>(x * 255 / 95), static_cast<uint8_t>(y * 4), static_cast<uint8_t>(255 - x), 255};
  });
  engine::WebpEncoder webp(96, 64);
  std::string error;
  ASSERT_TRUE(webp.AddFrame(halves.data(), 3, &error)) << error;
  ASSERT_TRUE(webp.AddFrame(gradient.data(), 3, &error)) << error;
  ASSERT_TRUE(webp.AddFrame(halves.data(), 4, &error)) << error;
  ASSERT_TRUE(webp.Finish(&error)) << error;

  wftest::AnimationFrames back = wftest::ReadWebp(webp.bytes());
  ASSERT_TRUE(back.error.empty()) << back.error;
  EXPECT_EQ(back.width, 96);
  EXPECT_EQ(back.height, 64);
  EXPECT_TRUE(back.loopsForever);
  ASSERT_EQ(back.frames.size(), 3u);
  EXPECT_EQ(back.delays, (std::vector<int>{3, 3, 4}));
  const Difference flat = Compare(halves, back.frames[0]), smooth = Compare(gradient, back.frames[1]);
  EXPECT_LE(flat.mean, 1.5);
  EXPECT_LE(smooth.mean, 3.0);
  EXPECT_LE(smooth.largest, 16);
  EXPECT_LE(Compare(halves, back.frames[2]).mean, 1.5);
}

TEST(WebpEncoder, RefusesWhatCannotBeAClip) {
  std::string error;
  engine::WebpEncoder empty(8, 8);
  EXPECT_FALSE(empty.Finish(&error));
  EXPECT_EQ(error, "the clip has no frames");
  EXPECT_FALSE(empty.AddFrame(nullptr, 3, &error));
}

}  // namespace
