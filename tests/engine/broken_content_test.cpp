// Broken and hostile content: pictures whose declared size is read before anything is rasterised, and
// JSON nested beyond the readers' depth limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/json_reader.h"
#include "engine/core/templates.h"
#include "engine/render/image_decode.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class BrokenContentTest : public wftest::EngineTest {
 protected:
  void Configure(EngineOptions& o) override {
    scratch = fs::temp_directory_path() / ("wf_broken_" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "Pictures");
    o.contentRoots = {scratch};
  }
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(scratch);
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(scratch / "Pictures" / name, std::ios::binary) << bytes;
  }
  bool Warned(const std::string& needle) const {
    for (auto& w : warnings)
      if (w.find(needle) != std::string::npos) return true;
    return false;
  }
  fs::path scratch;
};

std::string Svg(const std::string& rootAttributes, const std::string& before = "") {
  return before + "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes +
         "><rect width=\"100000\" height=\"100000\" fill=\"#f00\"/></svg>";
}

// A PNG signature and header declaring the size, and no picture data after it.
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
  return b + std::string("\x08\x06\0\0\0", 5);
}

}  // namespace

TEST(ImageDecode, DeclaredSvgSizeIsReadFromTheRootElementOnly) {
  struct Case {
    std::string svg;
    int w, h;  // 0: no size
  };
  const Case cases[] = {
      {Svg("width=\"120\" height=\"40\""), 120, 40},
      {Svg("width='120px' height = \"40.2\""), 120, 41},
      {Svg("width=\"25.4mm\" height=\"1in\""), 96, 96},
      {Svg("viewBox=\"0 0 64 32\""), 64, 32},
      {Svg("width=\"100%\" height=\"100%\" viewBox=\"0,0,10,20\""), 10, 20},
      {Svg("stroke-width=\"3\" viewBox=\"0 0 7 9\""), 7, 9},
      {Svg("width=\"24000\" height=\"24000\""), 24000, 24000},
      {Svg("width=\"1e30\" height=\"5\""), 1000000000, 5},
      // A size in a comment or the XML declaration is not the root element's.
      {Svg("width=\"20000\" height=\"10\"", "<?xml version=\"1.0\"?><!-- <svg width=\"1\" height=\"1\"> -->"), 20000, 10},
      {Svg("width=\"10em\" height=\"10\""), 0, 0},
      {Svg("width=\"-5\" height=\"10\""), 0, 0},
      {Svg("width=\"nan\" height=\"10\""), 0, 0},
      {Svg(""), 0, 0},
      {"<html><svg width=\"5\" height=\"5\"></svg></html>", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    auto size = ImageDecode::SvgDeclaredSize(c.svg);
    if (c.w == 0) {
      EXPECT_FALSE(size);
    } else {
      ASSERT_TRUE(size);
      EXPECT_EQ(size->width, c.w);
      EXPECT_EQ(size->height, c.h);
    }
  }
  auto png = ImageDecode::PngHeaderSize(PngHeader(9000, 12));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 9000);
  EXPECT_EQ(png->height, 12);
  EXPECT_FALSE(ImageDecode::PngHeaderSize("not a picture at all, but long enough"));
}

TEST_F(BrokenContentTest, BrokenPicturesAreRefusedWithAWarningBeforeDecoding) {
  struct Case {
    const char* file;
    std::string bytes;
    const char* warning;
  };
  const Case cases[] = {
      {"empty.svg", "", "Sprite file is empty"},
      {"empty.png", "", "Sprite file is empty"},
      {"nosize.svg", Svg(""), "declares no size"},
      // Refused on its header: the missing picture data is never looked at.
      {"wide.png", PngHeader(9000, 12), "larger than 8192 pixels refused"},
      {"tall.png", PngHeader(1, 0x7fffffff), "larger than 8192 pixels refused"},
      {"text.png", "not a picture at all", "not a PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file, c.bytes);
    warnings.clear();
    std::string path = std::string("Pictures/") + fs::path(c.file).stem().string();
    EXPECT_EQ(Sprites::Load(path), nullptr);
    EXPECT_TRUE(Warned(c.warning)) << (warnings.empty() ? "no warning" : warnings.front());
  }
}

TEST_F(BrokenContentTest, HugeSvgIsRasterisedWithinTheLimit) {
  // Declared 24000 wide: drawn at most 8192 wide at the same shape, never at full size.
  Write("band.svg", Svg("width=\"24000\" height=\"12\""));
  auto tex = Sprites::LoadTexture("Pictures/band");
  ASSERT_TRUE(tex);
  EXPECT_LE(tex->width(), 8192);
  EXPECT_GE(tex->width(), 7900);
  EXPECT_EQ(tex->height(), 4);
  EXPECT_TRUE(Warned("drawn smaller"));
  EXPECT_EQ(tex->GetPixel32(100, 2).r, 255);
  // A small size in a comment before the root does not hide the real one.
  Write("hidden.svg", Svg("width=\"30000\" height=\"3\"", "<!-- <svg width=\"2\" height=\"2\"> -->"));
  auto hidden = Sprites::LoadTexture("Pictures/hidden");
  ASSERT_TRUE(hidden);
  EXPECT_LE(hidden->width(), 8192);
  EXPECT_GE(hidden->width(), 7900);
}

TEST_F(BrokenContentTest, JsonNestedBeyondTheLimitIsRefused) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  std::string error;
  EXPECT_FALSE(Json::Parse(nested(Json::kMaxDepth), &error).is_discarded()) << error;
  EXPECT_TRUE(Json::Parse(nested(Json::kMaxDepth + 1), &error).is_discarded());
  EXPECT_EQ(error, "nests deeper than 512 levels");
  EXPECT_TRUE(Json::Parse("{\"a\": [1, 2", &error).is_discarded());
  EXPECT_EQ(error, "not valid JSON");

  // A template of children nested 20,000 deep is refused with the reason, not read recursively.
  auto chain = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += "{\"name\": \"n" + std::to_string(i) + "\", \"children\": [";
      close += "]}";
    }
    return open + "{\"name\": \"leaf\"}" + close;
  };
  warnings.clear();
  EXPECT_EQ(Templates::Parse(chain(20000), "Deep"), nullptr);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.front(), "template Deep: nests deeper than 512 levels");
  // 200 levels is within the limit and builds the whole chain.
  auto ok = Templates::Parse(chain(200), "Chain");
  ASSERT_TRUE(ok);
  GameObject* g = Instantiate(*ok);
  ASSERT_TRUE(g);
  int depth = 0;
  for (Transform* t = &g->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
  EXPECT_EQ(depth, 200);
}

TEST_F(BrokenContentTest, NumbersThatDoNotFitAreTheWrongType) {
  // Found by fuzzing: a layer of 1e97 was converted to int unchecked.
  warnings.clear();
  EXPECT_EQ(Templates::Parse(R"({"name": "a", "layer": 1e97})", "Huge"), nullptr);
  EXPECT_FALSE(warnings.empty());
  auto t = Templates::Parse(R"({"name": "b", "rotation": 5,
      "components": [{"type": "SpriteRenderer", "sortingOrder": 3e10, "color": [1e300, 0, 0, 1]}]})", "Fields");
  ASSERT_TRUE(t);
  warnings.clear();
  GameObject* g = Instantiate(*t);
  ASSERT_TRUE(g);
  EXPECT_TRUE(Warned("field 'sortingOrder' has the wrong type"));
  EXPECT_TRUE(Warned("field 'color' has the wrong type"));
}
