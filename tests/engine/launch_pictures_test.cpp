// A launch's first pictures are prepared on a loader thread at the next launch: the picture taken from it
// is exactly the one the main thread would decode, and whatever the loader cannot prepare (a file gone, a
// new size, a list that is not one) is decoded on the main thread as always.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/launch_pictures.h"
#include "engine/render/raster_cache.h"
#include "engine/render/sprites.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class LaunchPicturesTest : public wftest::EngineTest {
 protected:
  void Configure(EngineOptions& o) override {
    scratch = fs::temp_directory_path() / ("wf_launch_pictures_" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "content" / "Pics");
    std::ofstream(scratch / "content" / "Pics" / "dot.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
           "<rect width='40' height='20' fill='#c03010'/><circle cx='10' cy='10' r='8' fill='#20f0a0'/></svg>";
    Sidecar(100);
    o.contentRoots = {scratch / "content", WF_DEFAULT_CONTENT_DIR};
  }
  void AfterInit() override { RasterCache::SetFolder(scratch / "cache"); }
  void TearDown() override {
    LaunchPictures::Finish();
    EngineTest::TearDown();
    fs::remove_all(scratch);
  }
  void Sidecar(int pixelsPerUnit) {
    std::ofstream(scratch / "content" / "Pics" / "dot.json") << "{\"pixelsPerUnit\": " << pixelsPerUnit << "}";
  }
  // A launch ends: its list is kept, and the next one starts with no sprite loaded and makes its window
  // while the loader works.
  void NextLaunch() {
    LaunchPictures::Finish();
    Sprites::ClearCache();
    LaunchPictures::Start(folder());
    LaunchPictures::WaitForLoader();
  }
  static std::vector<uint8_t> Pixels(const TexturePtr& t) {
    return t ? std::vector<uint8_t>(t->rawData(), t->rawData() + static_cast<size_t>(t->width()) * t->height() * 4)
             : std::vector<uint8_t>{};
  }
  fs::path folder() const { return scratch / "cache"; }

  fs::path scratch;
};

TEST_F(LaunchPicturesTest, ThePicturesALaunchLoadedComePreparedAtTheNextAndAreTheSame) {
  const std::vector<std::string> paths = {"Pics/dot", "UI/Art/Icons/icon_star", "UI/Art/Logo/wordmark"};
  fs::create_directories(folder());
  std::ofstream(LaunchPictures::ListFile(folder())) << "wreckfall launch pictures 1\n";  // kept, and empty
  LaunchPictures::Start(folder());
  std::vector<std::vector<uint8_t>> first;
  for (auto& p : paths) {
    first.push_back(Pixels(Sprites::LoadTexture(p)));
    ASSERT_FALSE(first.back().empty()) << p;
  }
  EXPECT_EQ(LaunchPictures::stats().taken, 0) << "nothing was kept yet";

  NextLaunch();
  EXPECT_EQ(LaunchPictures::stats().listed, 3);
  for (size_t i = 0; i < paths.size(); ++i) {
    TexturePtr t = Sprites::LoadTexture(paths[i]);
    ASSERT_TRUE(t) << paths[i];
    EXPECT_EQ(t->name(), fs::path(paths[i]).filename().string());
    EXPECT_TRUE(Pixels(t) == first[i]) << paths[i] << ": the prepared picture differs from the decoded one";
  }
  EXPECT_EQ(LaunchPictures::stats().taken, 3);
  EXPECT_EQ(LaunchPictures::stats().prepared, 3);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(LaunchPicturesTest, AFirstLaunchStartsFromTheListShippedWithTheContent) {
  std::ifstream shipped(fs::path(WF_DEFAULT_CONTENT_DIR) / "Launch" / "launch_pictures.txt");
  ASSERT_TRUE(shipped) << "no shipped list";
  int entries = -1;
  for (std::string line; std::getline(shipped, line);) ++entries;
  LaunchPictures::Start(folder());  // nothing kept here
  LaunchPictures::WaitForLoader();
  EXPECT_EQ(LaunchPictures::stats().listed, entries);
  EXPECT_EQ(LaunchPictures::stats().prepared, entries) << "every picture the shipped list names exists";
  std::vector<uint8_t> prepared = Pixels(Sprites::LoadTexture("UI/Art/Icons/icon_star"));
  EXPECT_EQ(LaunchPictures::stats().taken, 1);
  LaunchPictures::Finish();
  Sprites::ClearCache();
  EXPECT_TRUE(Pixels(Sprites::LoadTexture("UI/Art/Icons/icon_star")) == prepared);
}

TEST_F(LaunchPicturesTest, WhatTheLoaderCannotPrepareIsDecodedOnTheMainThread) {
  fs::create_directories(folder());
  std::ofstream(LaunchPictures::ListFile(folder()))
      << "wreckfall launch pictures 1\n"
         "1 Pics/dot\n"          // drawn at another size now (its sidecar changed)
         "1 Pics/missing\n"      // gone
         "1 ../../etc/passwd\n"  // never looked at: outside the content
         "1 /etc/passwd\n"
         "nan UI/Art/Icons/icon_star\n"
         "no scale here\n";
  Sidecar(200);
  LaunchPictures::Start(folder());
  LaunchPictures::WaitForLoader();
  EXPECT_EQ(LaunchPictures::stats().listed, 2);
  TexturePtr dot = Sprites::LoadTexture("Pics/dot");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->width(), 80);
  EXPECT_EQ(dot->height(), 40);
  EXPECT_EQ(dot->GetPixel32(2, 2).r, 0xc0) << "the picture itself, decoded here";
  EXPECT_FALSE(Sprites::LoadTexture("Pics/missing"));
  EXPECT_TRUE(Logged("Sprite not found: Pics/missing"));
  EXPECT_FALSE(Logged("refused")) << "the loader tells nothing";
  EXPECT_EQ(LaunchPictures::stats().taken, 0);

  // The list kept is this launch's own.
  LaunchPictures::Finish();
  EXPECT_EQ(ReadAll(LaunchPictures::ListFile(folder())), "wreckfall launch pictures 1\n2 Pics/dot\n");

  // A list that is not one is ignored whole.
  std::ofstream(LaunchPictures::ListFile(folder()), std::ios::trunc) << std::string("\x89PNG\r\n\0\0garbage", 16);
  Sprites::ClearCache();
  LaunchPictures::Start(folder());
  EXPECT_EQ(LaunchPictures::stats().listed, 0);
  EXPECT_TRUE(Sprites::LoadTexture("Pics/dot"));
}

}  // namespace
