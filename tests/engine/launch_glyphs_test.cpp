// A launch's first glyphs are made on a loader thread at the next launch: the glyph taken from it is exactly
// the one the main thread would make, and whatever the loader has not got (a glyph not listed, a list that is
// not one) is made on the main thread as always.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/font_faces.h"
#include "engine/ui/launch_glyphs.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class LaunchGlyphsTest : public wftest::EngineTest {
 protected:
  void AfterInit() override {
    folder = fs::temp_directory_path() / ("wf_launch_glyphs_" + std::to_string(::getpid()));
    fs::remove_all(folder);
  }
  void TearDown() override {
    LaunchGlyphs::Finish();
    EngineTest::TearDown();
    fs::remove_all(folder);
  }
  // The glyph as the main thread makes it from a face of its own.
  static GlyphImage Made(int size, bool bold, char32_t c) {
    GlyphImage g;
    void* face = FontFaces::Open(size, bold);
    EXPECT_NE(face, nullptr);
    if (face) FontFaces::Make(face, c, g);
    FontFaces::Close(face);
    return g;
  }
  static void ExpectSame(const GlyphImage& a, const GlyphImage& b, char32_t c) {
    EXPECT_EQ(a.minX, b.minX) << static_cast<int>(c);
    EXPECT_EQ(a.advance, b.advance) << static_cast<int>(c);
    EXPECT_EQ(a.width, b.width) << static_cast<int>(c);
    EXPECT_EQ(a.height, b.height) << static_cast<int>(c);
    EXPECT_TRUE(a.alpha == b.alpha) << static_cast<int>(c);
  }
  void NextLaunch() {
    LaunchGlyphs::Finish();
    LaunchGlyphs::Start(folder);
    LaunchGlyphs::WaitForLoader();
  }

  fs::path folder;
};

// Sizes the home screen does not use, so the list shipped for a first launch holds none of these glyphs.
TEST_F(LaunchGlyphsTest, TheGlyphsALaunchMadeComePreparedAtTheNextAndAreTheSame) {
  const std::u32string text = U"Wg1 é";
  LaunchGlyphs::Start(folder);
  Font* bold = Fonts::Get(33, true);
  Font* regular = Fonts::Get(13, false);
  ASSERT_TRUE(bold && regular);
  for (char32_t c : text) bold->GetGlyph(c);
  regular->GetGlyph(U'Q');
  EXPECT_EQ(LaunchGlyphs::stats().taken, 0) << "nothing was kept yet";

  NextLaunch();
  EXPECT_EQ(LaunchGlyphs::stats().listed, 6);
  EXPECT_EQ(LaunchGlyphs::stats().prepared, 6);
  for (char32_t c : text) {
    GlyphImage taken;
    ASSERT_TRUE(LaunchGlyphs::Take(33, true, c, taken)) << static_cast<int>(c);
    ExpectSame(taken, Made(33, true, c), c);
    GlyphImage again;
    EXPECT_FALSE(LaunchGlyphs::Take(33, true, c, again)) << "a prepared glyph is handed out once";
  }
  GlyphImage q;
  ASSERT_TRUE(LaunchGlyphs::Take(13, false, U'Q', q));
  ExpectSame(q, Made(13, false, U'Q'), U'Q');
  EXPECT_FALSE(LaunchGlyphs::Take(13, true, U'Q', q)) << "the bold face was never listed";
  EXPECT_FALSE(LaunchGlyphs::Take(13, false, U'R', q)) << "nor this glyph";
  EXPECT_EQ(LaunchGlyphs::stats().taken, 6);
}

TEST_F(LaunchGlyphsTest, AFirstLaunchStartsFromTheListShippedWithTheContent) {
  std::ifstream shipped(fs::path(WF_DEFAULT_CONTENT_DIR) / "Launch" / "launch_glyphs.txt");
  std::string header, line;
  ASSERT_TRUE(std::getline(shipped, header) && std::getline(shipped, line)) << "no shipped list";
  int size = 0, bold = 0;
  unsigned cp = 0;
  ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %u", &size, &bold, &cp), 3) << line;

  LaunchGlyphs::Start(folder);  // nothing kept here
  LaunchGlyphs::WaitForLoader();
  EXPECT_GT(LaunchGlyphs::stats().listed, 0);
  GlyphImage g;
  ASSERT_TRUE(LaunchGlyphs::Take(size, bold == 1, static_cast<char32_t>(cp), g)) << line;
  ExpectSame(g, Made(size, bold == 1, static_cast<char32_t>(cp)), static_cast<char32_t>(cp));
}

TEST_F(LaunchGlyphsTest, ListLinesThatAreNotGlyphsAreSkippedAndAStrangeListIsIgnored) {
  fs::create_directories(folder);
  std::ofstream(LaunchGlyphs::ListFile(folder)) << "wreckfall launch glyphs 1\n"
                                                   "24 1 87\n"
                                                   "x y z\n"
                                                   "0 1 65\n"
                                                   "600 0 65\n"
                                                   "24 2 65\n"
                                                   "24 1 0\n"
                                                   "24 1 1114112\n"
                                                   "24 1 66 7\n"
                                                   "24 1 87\n";
  LaunchGlyphs::Start(folder);
  LaunchGlyphs::WaitForLoader();
  EXPECT_EQ(LaunchGlyphs::stats().listed, 1);
  GlyphImage w;
  ASSERT_TRUE(LaunchGlyphs::Take(24, true, U'W', w));
  ExpectSame(w, Made(24, true, U'W'), U'W');
  LaunchGlyphs::Finish();

  std::ofstream(LaunchGlyphs::ListFile(folder)) << "some other list\n24 1 87\n";
  LaunchGlyphs::Start(folder);
  LaunchGlyphs::WaitForLoader();
  EXPECT_EQ(LaunchGlyphs::stats().listed, 0);
  EXPECT_FALSE(LaunchGlyphs::Take(24, true, U'W', w));
  // The main thread makes it, as without a loader.
  Font* f = Fonts::Get(24, true);
  ASSERT_NE(f, nullptr);
  const Glyph& g = f->GetGlyph(U'W');
  EXPECT_NE(g.page, nullptr);
  EXPECT_EQ(g.width, static_cast<float>(Made(24, true, U'W').width));
}

}  // namespace
