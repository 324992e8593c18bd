// Pictures kept on disk between launches: a warm start gets exactly the picture a cold one drew, and a
// cache file that is damaged, foreign or stale is never used.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/image_decode.h"
#include "engine/render/raster_cache.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A file that can't be opened reads as an empty string instead of failing, which is why SetUp
// checks the size of what it loaded.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<unsigned char> Pixels(SDL_Surface* s) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  std::vector<unsigned char> out(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  // Rows are copied one by one because a surface's pitch may be larger than width × 4; padding
  // bytes in the result could make equal pictures compare unequal.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                static_cast<unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                static_cast<size_t>(rgba->w) * 4);
  // Frees only the converted copy; s still belongs to the caller.
  SDL_FreeSurface(rgba);
  return out;
}

class RasterCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder. The
    // removal that follows clears whatever an earlier process with the same id left behind.
    folder = fs::temp_directory_path() / ("wf_raster_cache_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    RasterCache::SetFolder(folder);
    svg = ReadAll(fs::path(WF_DEFAULT_CONTENT_DIR) / "UI/Art/Logo/wordmark.svg");
    ASSERT_GT(svg.size(), 1000u) << "the shipped wordmark";
  }
  void TearDown() override {
    ProcessState::ResetAll();
    fs::remove_all(folder);
  }
  // The picture at a quarter of its size, with the cache's counts before and after.
  std::vector<unsigned char> Draw(const std::string& bytes, RasterCache::Stats& delta, float scale = 0.25f) {
    // The counters run on from draw to draw, so delta is the difference around this one decode. A
    // failed decode returns early and leaves delta as it was.
    RasterCache::Stats before = RasterCache::stats();
    SDL_Surface* s = ImageDecode::Decode(bytes, true, scale, "wordmark");
    EXPECT_TRUE(s);
    if (!s) return {};
    auto px = Pixels(s);
    SDL_FreeSurface(s);
    RasterCache::Stats after = RasterCache::stats();
    delta = {after.hits - before.hits, after.misses - before.misses, after.rejected - before.rejected,
             after.stored - before.stored};
    return px;
  }
  // Directory order is unspecified and a missing folder throws, so the tests take at(0) only
  // straight after a single stored draw.
  std::vector<fs::path> Entries() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
    return out;
  }

  fs::path folder;
  std::string svg;
};

TEST_F(RasterCacheTest, ASecondLaunchGetsTheSamePictureFromTheCache) {
  RasterCache::Stats d;
  auto cold = Draw(svg, d);
  EXPECT_EQ(d.misses, 1);
  EXPECT_EQ(d.stored, 1);
  ASSERT_EQ(Entries().size(), 1u) << "one entry, no temporary file left behind";

  ProcessState::ResetAll();  // a new launch
  RasterCache::SetFolder(folder);
  auto warm = Draw(svg, d);
  EXPECT_EQ(d.hits, 1);
  EXPECT_EQ(d.stored, 0);
  EXPECT_EQ(warm, cold);

  // Another size is another picture.
  Draw(svg, d, 0.5f);
  EXPECT_EQ(d.misses, 1);
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(RasterCacheTest, ADamagedOrForeignFileIsIgnoredAndRewritten) {
  RasterCache::Stats d;
  const auto truth = Draw(svg, d);
  const fs::path entry = Entries().at(0);
  const std::string good = ReadAll(entry);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string flipped = good;
  // Three quarters into the file, for example byte 750 of 1000. One bit flips and the length stays
  // the same, so a check of the size alone would not notice.
  flipped[flipped.size() / 2 + flipped.size() / 4] ^= 0x40;  // one pixel byte
  std::string otherBuild = good;
  otherBuild[20] ^= 1;  // inside the build id
  const Case cases[] = {
      {"a pixel changed", flipped},
      {"cut short", good.substr(0, good.size() - 100)},
      {"from another build", otherBuild},
      {"not a cache file", std::string(good.size(), 'x')},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary stream closes at the end of this statement, so Draw reads the complete bytes.
    // Truncating matters for the shorter cases, which would otherwise keep the tail of the good
    // file.
    std::ofstream(entry, std::ios::binary | std::ios::trunc).write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    EXPECT_EQ(Draw(svg, d), truth);
    EXPECT_EQ(d.hits, 0);
    EXPECT_EQ(d.rejected, 1);
    EXPECT_EQ(d.stored, 1);
    EXPECT_EQ(ReadAll(entry), good) << "rewritten whole";
  }
}

TEST_F(RasterCacheTest, AChangedPictureIsDrawnAfreshNotTakenFromTheCache) {
  RasterCache::Stats d;
  const auto before = Draw(svg, d);
  std::string changed = svg;
  int recoloured = 0;
  // The search restarts from the beginning each time and ends because the new colour does not
  // contain the old one. Both are seven characters long, so the changed picture has the same
  // length and label as the original and only its content can tell them apart.
  for (size_t at; (at = changed.find("#1E1B2E")) != std::string::npos; ++recoloured) changed.replace(at, 7, "#E01B2E");
  ASSERT_GT(recoloured, 0);
  const auto after = Draw(changed, d);
  EXPECT_EQ(d.hits, 0);
  EXPECT_EQ(d.misses, 1);
  EXPECT_NE(after, before) << "the new colour shows";
  EXPECT_EQ(Draw(changed, d), after);
  EXPECT_EQ(d.hits, 1);
}

TEST_F(RasterCacheTest, TheFirstWriteOfALaunchClearsOtherBuildsEntriesOnly) {
  RasterCache::Stats d;
  Draw(svg, d);
  const fs::path entry = Entries().at(0);
  std::string old = ReadAll(entry);
  old[20] ^= 1;  // inside the build id
  // Both names end in .raster, so the extension alone can't decide which of the two is cleared.
  const fs::path oldEntry = folder / "0123456789abcdef.raster", notOurs = folder / "notes.raster";
  std::ofstream(oldEntry, std::ios::binary) << old;
  std::ofstream(notOurs) << "a file the cache did not make";

  // The draw at the top was already a first write; without the reset, the write at 0.5 below would
  // not count as one.
  ProcessState::ResetAll();  // a new launch
  RasterCache::SetFolder(folder);
  Draw(svg, d);  // a hit writes nothing
  EXPECT_TRUE(fs::exists(oldEntry));
  Draw(svg, d, 0.5f);  // the first write
  EXPECT_FALSE(fs::exists(oldEntry));
  EXPECT_TRUE(fs::exists(entry));
  EXPECT_TRUE(fs::exists(notOurs));
}

TEST_F(RasterCacheTest, OffWithoutAFolderAndTheDefaultFollowsXdg) {
  RasterCache::SetFolder({});
  RasterCache::Stats d;
  Draw(svg, d);
  EXPECT_EQ(d.misses + d.hits + d.stored, 0);
  EXPECT_FALSE(fs::exists(folder));

  const char* had = std::getenv("XDG_CACHE_HOME");
  // Copied before setenv, which may invalidate the pointer from getenv. Later, had is only tested
  // for null, to tell an unset variable from an empty one.
  std::string saved = had ? had : "";
  setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
  EXPECT_EQ(RasterCache::DefaultFolder(), fs::path("/somewhere/cache/wreckfall"));
  // The XDG rules call for absolute paths. This checks only that the relative value is not used,
  // not which folder takes its place.
  setenv("XDG_CACHE_HOME", "relative/not/allowed", 1);
  EXPECT_NE(RasterCache::DefaultFolder(), fs::path("relative/not/allowed/wreckfall"));
  if (had) setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CACHE_HOME");
}

}  // namespace
