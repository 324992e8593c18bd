// The GIF encoder on small pictures, read back with giflib as a viewer would show them.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/media/gif_encoder.h"
#include "engine/media/whole_file.h"
#include "support/animation_frames.h"

namespace {

using engine::Color32;

struct Picture {
  int w, h;
  std::vector<Color32> px;
  Picture(int w_, int h_, Color32 fill = {0, 0, 0, 255}) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, fill) {}
  Color32& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
};

// Largest and mean channel difference between a picture and a decoded frame.
struct Difference {
  int largest = 0;
  double mean = 0;
};
Difference Compare(const Picture& p, const std::vector<Color32>& frame) {
  Difference d;
  double sum = 0;
  for (size_t i = 0; i < p.px.size(); ++i)
    for (int ch = 0; ch < 3; ++ch) {
      const int a = (&p.px[i].r)[ch], b = (&frame[i].r)[ch];
      d.largest = std::max(d.largest, std::abs(a - b));
      sum += std::abs(a - b);
    }
  d.mean = sum / (3.0 * p.px.size());
  return d;
}

wftest::AnimationFrames Encode(const std::vector<Picture>& pictures, std::vector<int> delays = {}) {
  engine::GifEncoder gif(pictures[0].w, pictures[0].h);
  std::string error;
  for (size_t i = 0; i < pictures.size(); ++i)
    EXPECT_TRUE(gif.AddFrame(pictures[i].px.data(), i < delays.size() ? delays[i] : 4, &error)) << error;
  EXPECT_TRUE(gif.Finish(&error)) << error;
  return wftest::ReadGif(gif.bytes());
}

TEST(GifEncoder, TwoColourFrameComesBackExactly) {
  Picture p(40, 30, {200, 30, 40, 255});
  for (int y = 0; y < 30; ++y)
    for (int x = 20; x < 40; ++x) p.at(x, y) = {10, 60, 220, 255};
  wftest::AnimationFrames back = Encode({p}, {7});
  ASSERT_TRUE(back.error.empty()) << back.error;
  EXPECT_EQ(back.width, 40);
  EXPECT_EQ(back.height, 30);
  EXPECT_TRUE(back.loopsForever);
  ASSERT_EQ(back.frames.size(), 1u);
  EXPECT_EQ(back.delays[0], 7);
  EXPECT_EQ(Compare(p, back.frames[0]).largest, 0);
}

// A smooth picture with 24 576 colours: 255 entries leave cells about 16 levels wide on its two free
// channels, so a mean error near 3.3 is as close as a palette without dithering comes (measured: 3.35,
// largest 15).
TEST(GifEncoder, GradientStaysWithinTheQuantisationBound) {
  Picture p(256, 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 256; ++x)
      p.at(x, y) = {static_cast<uint8_t>(x), static_cast<uint8_t>(y * 255 / 95), static_cast<uint8_t>(255 - x / 2), 255};
  wftest::AnimationFrames back = Encode({p});
  ASSERT_EQ(back.frames.size(), 1u) << back.error;
  Difference d = Compare(p, back.frames[0]);
  EXPECT_LE(d.largest, 16);
  EXPECT_LE(d.mean, 3.5);
}

// What a viewer already shows is not sent again: a still frame costs a few bytes, a moving square costs
// about its own size, and both come back as given.
TEST(GifEncoder, LaterFramesCodeOnlyWhatChanged) {
  Picture first(160, 120, {40, 120, 200, 255});
  uint32_t noise = 12345;  // speckles: costly to code
  for (auto& c : first.px)
    if ((noise = noise * 1664525u + 1013904223u) >> 31) c = {250, 250, 240, 255};
  Picture moved = first;
  for (int y = 50; y < 60; ++y)
    for (int x = 70; x < 80; ++x) moved.at(x, y) = {255, 0, 0, 255};

  engine::GifEncoder gif(160, 120);
  std::string error;
  ASSERT_TRUE(gif.AddFrame(first.px.data(), 3, &error)) << error;
  const size_t afterFirst = gif.bytes().size();
  ASSERT_TRUE(gif.AddFrame(first.px.data(), 3, &error)) << error;
  const size_t afterStill = gif.bytes().size();
  ASSERT_TRUE(gif.AddFrame(moved.px.data(), 4, &error)) << error;
  const size_t afterMoved = gif.bytes().size();
  ASSERT_TRUE(gif.Finish(&error)) << error;

  EXPECT_LT(afterStill - afterFirst, 40u);
  EXPECT_LT(afterMoved - afterStill, 200u);
  EXPECT_GT(afterFirst, 1000u);
  wftest::AnimationFrames back = wftest::ReadGif(gif.bytes());
  ASSERT_EQ(back.frames.size(), 3u) << back.error;
  EXPECT_EQ(back.delays, (std::vector<int>{3, 3, 4}));
  EXPECT_EQ(Compare(first, back.frames[1]).largest, 0);
  EXPECT_EQ(Compare(moved, back.frames[2]).largest, 0);
}

// Small changes stay as shown (within the tolerance) and never drift further than it from the pictures.
TEST(GifEncoder, SlowFadeNeverDriftsPastTheTolerance) {
  std::vector<Picture> fade;
  for (int step = 0; step < 40; ++step) {
    Picture p(32, 32);
    for (auto& c : p.px) c = {static_cast<uint8_t>(60 + step * 3), 80, static_cast<uint8_t>(200 - step), 255};
    fade.push_back(p);
  }
  wftest::AnimationFrames back = Encode(fade);
  ASSERT_EQ(back.frames.size(), fade.size()) << back.error;
  for (size_t i = 0; i < fade.size(); ++i) EXPECT_LE(Compare(fade[i], back.frames[i]).largest, 6) << "frame " << i;
}

TEST(GifEncoder, RefusesWhatCannotBeAClip) {
  std::string error;
  engine::GifEncoder empty(8, 8);
  EXPECT_FALSE(empty.Finish(&error));
  EXPECT_EQ(error, "the clip has no frames");

  engine::GifEncoder done(8, 8);
  Picture p(8, 8);
  ASSERT_TRUE(done.AddFrame(p.px.data(), 3, &error));
  ASSERT_TRUE(done.Finish(&error));
  EXPECT_FALSE(done.AddFrame(p.px.data(), 3, &error));
  EXPECT_EQ(error, "the clip is already finished");
  EXPECT_FALSE(done.AddFrame(nullptr, 3, &error));
}

class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("wf_whole_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  std::vector<uint8_t> bytes = std::vector<uint8_t>(50000, 7);
};

TEST_F(WholeFile, WritesEveryByteAndReplacesAnOldFile) {
  const auto file = folder / "clip.gif";
  std::ofstream(file) << "old";
  std::string error;
  ASSERT_TRUE(engine::WriteWholeFile(file, bytes, &error)) << error;
  EXPECT_EQ(std::filesystem::file_size(file), bytes.size());
  EXPECT_FALSE(std::filesystem::exists(folder / "clip.gif.part"));
}

TEST_F(WholeFile, FullDeviceFailsWithItsReason) {
  std::string error;
  EXPECT_FALSE(engine::WriteWholeFile("/dev/full", bytes, &error));
  EXPECT_EQ(error, "Could not write /dev/full: No space left on device");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));  // written into, never replaced
}

// A disk that fills up half way: the file size limit makes the writes fail as a full disk would.
TEST_F(WholeFile, FailedWriteLeavesNothingUnderTheName) {
  const auto file = folder / "clip.gif";
  std::ofstream(file) << "old clip";
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 10000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool written = engine::WriteWholeFile(file, bytes, &error);
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, "Could not write " + file.string() + ": File too large");
  std::ifstream in(file);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "old clip");
  EXPECT_FALSE(std::filesystem::exists(folder / "clip.gif.part"));
}

TEST_F(WholeFile, MissingFolderOrAFolderAsTheNameFails) {
  std::string error;
  EXPECT_FALSE(engine::WriteWholeFile(folder / "no" / "clip.gif", bytes, &error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_FALSE(engine::WriteWholeFile(folder, bytes, &error));
  EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
}

}  // namespace
