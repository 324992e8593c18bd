// Text labels read back as pixels: glyphs land in the box, size, alignment, wrapping, rich text.
#include <gtest/gtest.h>

#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// The box around every pixel brighter than the black background.
struct Ink {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0, colored = 0;
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};
Ink InkOf(const FrameCapture& f, Rect area = {0, 0, 1e9f, 1e9f}) {
  Ink ink;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      if (!area.Contains({static_cast<float>(x), static_cast<float>(y)})) continue;
      Color32 c = f.At(x, y);
      if (c.r + c.g + c.b < 90) continue;
      ink.x0 = std::min(ink.x0, x); ink.x1 = std::max(ink.x1, x);
      ink.y0 = std::min(ink.y0, y); ink.y1 = std::max(ink.y1, y);
      ++ink.count;
      if (c.g > 150 && c.r < 100 && c.b < 100) ++ink.colored;
    }
  return ink;
}

class UITextTest : public wftest::UITest {
 protected:
  Text* Label(const std::string& s, int size, Vec2 box = {400, 200}) {
    if (!canvas) canvas = MakeCanvas({800, 600}, 0);
    RectTransform* r = MakeRect(canvas->gameObject(), "txt_label", {0.5f, 0.5f}, {0, 0}, box);
    auto* t = r->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = Color::White();
    return t;
  }
  Canvas* canvas = nullptr;
};

TEST_F(UITextTest, TheUiFontIsFoundThroughFontconfig) {
  EXPECT_NE(Fonts::RegularFile().find("DejaVuSans"), std::string::npos) << Fonts::RegularFile();
  ASSERT_NE(Fonts::Get(20), nullptr);
  EXPECT_GT(Fonts::Get(20)->GetGlyph(U'H').advance, 5);
}

TEST_F(UITextTest, GlyphsLandInTheBoxAtTheRequestedSize) {
  Text* t = Label("HELLO", 40);  // box x 200..599, y 200..399, text from the top-left
  auto f = Draw();
  Ink ink = InkOf(f);
  ASSERT_GT(ink.count, 200);
  EXPECT_GE(ink.x0, 200);
  EXPECT_LT(ink.x0, 210);
  EXPECT_LE(ink.y1, 399);
  EXPECT_GT(ink.y1, 399 - 15);  // the cap top sits just under the box top
  // Capitals are about three quarters of the size tall (plus a pixel of smoothing at each edge).
  EXPECT_NEAR(ink.height(), 0.75f * 40 + 2, 3);
  int small = ink.height(), smallWidth = ink.width();

  t->fontSize = 80;
  ink = InkOf(Draw());
  EXPECT_NEAR(ink.height() - small, 0.75f * 40, 3);
  EXPECT_NEAR(ink.width(), 2 * smallWidth, 8);
  EXPECT_EQ(t->drawnFontSize(), 80);
}

TEST_F(UITextTest, TextIsSharpOnAScaledCanvas) {
  Screen::SetResolution(1600, 1200);  // canvas scale 2
  Label("HELLO", 40);
  Ink ink = InkOf(Draw());
  EXPECT_NEAR(ink.height(), 0.75f * 80 + 2, 4);  // rasterised at 80 px, not stretched from 40
}

TEST_F(UITextTest, AlignmentPlacesTheBlockInTheBox) {
  struct Case { TextAnchor a; float cx, cy; };
  const Case cases[] = {{TextAnchor::MiddleCenter, 400, 300}, {TextAnchor::LowerRight, 560, 215},
                        {TextAnchor::UpperCenter, 400, 385}};
  Text* t = Label("ABC", 30);
  for (auto& c : cases) {
    t->alignment = c.a;
    Ink ink = InkOf(Draw());
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.0f, c.cx, 8) << static_cast<int>(c.a);
    EXPECT_NEAR((ink.y0 + ink.y1) / 2.0f, c.cy, 12) << static_cast<int>(c.a);
  }
}

TEST_F(UITextTest, WrapsAtSpacesAndTruncatesBelowTheBox) {
  Text* t = Label("one two three four five six", 30, {150, 400});
  Ink wrapped = InkOf(Draw());
  EXPECT_LE(wrapped.x1, 475);  // never wider than the box (x 325..474)
  t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  Ink oneLine = InkOf(Draw());
  EXPECT_GT(oneLine.width(), 2 * wrapped.width());
  EXPECT_GT(wrapped.height(), 3 * oneLine.height());
  EXPECT_EQ(t->Layout({-75, -200, 150, 400}, 1).lineCount, 1);

  t->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  t->rectTransform()->sizeDelta = {150, 80};  // room for two lines
  EXPECT_EQ(t->Layout({-75, -40, 150, 80}, 1).lineCount, 2);
  Ink cut = InkOf(Draw());
  EXPECT_GE(cut.y0, 260);
}

TEST_F(UITextTest, BestFitTakesTheLargestSizeThatFits) {
  Text* t = Label("Game Over", 12, {300, 60});
  t->bestFit = true;
  t->bestFitMinSize = 10;
  t->bestFitMaxSize = 100;
  Draw();
  int fitted = t->drawnFontSize();
  EXPECT_GT(fitted, 30);
  EXPECT_LT(fitted, 60);
  // One size up no longer fits on one line in the box.
  TextSettings s;
  s.fontSize = static_cast<float>(fitted + 1);
  s.box = {0, 0, 300, 60};
  TextLayout bigger = LayOutText(ParseRichText("Game Over", true), s);
  EXPECT_TRUE(bigger.overflowed || bigger.brokeWord || bigger.size.y > 60);
}

TEST_F(UITextTest, RichTextColoursAndSizesItsRuns) {
  Text* t = Label("ab <color=#00ff00>cd</color>", 40);
  Ink ink = InkOf(Draw());
  EXPECT_GT(ink.colored, 40);
  // Only the tagged half is green.
  Ink left = InkOf(Draw(), {200, 200, static_cast<float>(ink.x0 + ink.width() / 3 - 200), 200});
  EXPECT_EQ(left.colored, 0);
  EXPECT_GT(left.count, 20);

  t->richText = false;  // the tags show as text
  Ink plain = InkOf(Draw());
  EXPECT_EQ(plain.colored, 0);
  EXPECT_GT(plain.width(), ink.width() * 2);

  t->richText = true;
  t->text = "<size=80>X</size>x";
  Ink sized = InkOf(Draw());
  EXPECT_GT(sized.height(), 50);
}

TEST(RichTextParse, KnownTagsStyleRunsAndBrokenOnesStayText) {
  auto runs = ParseRichText("a<b>b<color=#ff000080>c</color></b><size=20>d</size>", true);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, U"a");
  EXPECT_FALSE(runs[0].bold);
  EXPECT_TRUE(runs[1].bold);
  EXPECT_TRUE(runs[2].bold);
  EXPECT_TRUE(runs[2].hasColor);
  EXPECT_NEAR(runs[2].color.a, 128 / 255.0f, 1e-4f);
  EXPECT_EQ(runs[3].size, 20);
  EXPECT_FALSE(runs[3].bold);

  struct Case { const char* in; std::u32string shown; };
  const Case cases[] = {
      {"<color=#12>x</color>", U"<color=#12>x</color>"},  // short colour: both tags shown
      {"<b>x</i>", U"x</i>"},                              // mismatched close
      {"<size=-3>x</size>", U"<size=-3>x</size>"},
      {"a < b > c", U"a < b > c"},
      {"<q>x</q>", U"<q>x</q>"},
      {"x</b>", U"x</b>"},                                 // stray close
  };
  for (const auto& c : cases) {
    std::u32string all;
    for (auto& r : ParseRichText(c.in, true)) all += r.text;
    EXPECT_EQ(all, c.shown) << c.in;
  }
  // A well-formed tag that is never closed still styles what follows.
  auto open = ParseRichText("<b>open", true);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_TRUE(open[0].bold);
  EXPECT_EQ(DecodeUtf8("\xC3\xA9\xFF"), std::u32string(U"\u00E9\uFFFD"));
}

}  // namespace
