/*
 * Turns rich-text runs into positioned glyph quads in four steps: flatten the runs into characters
 * with advances, break them into lines, measure the lines while dropping those below the box, and
 * place the glyphs from the top line down. Fonts measure in screen pixels, so their metrics are
 * divided by the pixel scale to get canvas units. A line and its metrics share an index.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"

namespace engine {

namespace {

struct Ch {
  char32_t c;
  Font* font;
  const TextRun* run;
  float advance;  // canvas units, kerning excluded
};

// The space or newline a line was broken at belongs to neither line.
struct Line {
  size_t begin, end;  // chars [begin, end)
};

}  // namespace

TextLayout LayOutText(const std::vector<TextRun>& runs, const TextSettings& s) {
  TextLayout out;
  float ps = s.pixelScale > 1e-4f ? s.pixelScale : 1;
  auto fontFor = [&](const TextRun* r) {
    float size = r && r->size > 0 ? r->size : s.fontSize;
    // Fonts come in whole pixel sizes: 14 at scale 1.5 asks for 21, and at 1.3 for 18 rather than
    // 18.2.
    return Fonts::Get(static_cast<int>(std::lround(std::max(1.0f, size * ps))), s.bold || (r && r->bold));
  };
  Font* baseFont = fontFor(nullptr);
  if (!baseFont) return out;

  std::vector<Ch> chars;
  for (const TextRun& r : runs) {
    Font* f = fontFor(&r);
    if (!f) continue;
    for (char32_t c : r.text) {
      if (c == U'\r') continue;
      // A tab is measured as four spaces; a newline takes no width.
      float adv = c == U'\n' ? 0 : f->GetGlyph(c == U'\t' ? U' ' : c).advance / ps;
      if (c == U'\t') adv *= 4;
      chars.push_back({c, f, &r, adv});
    }
  }

  // Line breaking.
  std::vector<Line> lines;
  const float maxW = s.box.width + 0.01f;
  size_t start = 0, lastSpace = SIZE_MAX;
  float width = 0;
  for (size_t i = 0; i < chars.size();) {
    const Ch& ch = chars[i];
    if (ch.c == U'\n') {
      lines.push_back({start, i});
      start = i + 1;
      width = 0;
      lastSpace = SIZE_MAX;
      ++i;
      continue;
    }
    bool space = ch.c == U' ' || ch.c == U'\t';
    // Spaces may hang past the edge and never cause a wrap. Requiring i > start puts at least one
    // character on a wrapped line, so a box narrower than a glyph still makes progress.
    if (s.wrap && !space && i > start && width + ch.advance > maxW) {
      // With advances of 10 and a width of 55, "aaa bbb" overflows at the second b: the line
      // becomes [0, 3), the next starts at 4, and the b already passed is measured again as 10.
      if (lastSpace != SIZE_MAX) {
        lines.push_back({start, lastSpace});
        start = lastSpace + 1;
      } else {
        lines.push_back({start, i});
        start = i;
        out.brokeWord = true;
      }
      width = 0;
      lastSpace = SIZE_MAX;
      for (size_t k = start; k < i; ++k) {
        width += chars[k].advance;
        if (chars[k].c == U' ' || chars[k].c == U'\t') lastSpace = k;
      }
      continue;
    }
    if (space) lastSpace = i;
    width += ch.advance;
    ++i;
  }
  // Pushed even when empty, so text ending in a newline still gets its last line.
  lines.push_back({start, chars.size()});

  // Line metrics and truncation.
  struct Metrics { float ascent, height, skip, width; };
  std::vector<Metrics> metrics;
  float total = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& ln = lines[li];
    Metrics m{baseFont->ascent() / ps, baseFont->lineHeight() / ps, baseFont->lineSkip() / ps, 0};
    // An empty line keeps the base font's metrics; any other takes the largest among its own
    // characters' fonts.
    if (ln.end > ln.begin) m = {0, 0, 0, 0};
    // Trailing spaces don't count towards the width, so centred and right-aligned lines sit by
    // their visible text.
    size_t visibleEnd = ln.end;
    while (visibleEnd > ln.begin && (chars[visibleEnd - 1].c == U' ' || chars[visibleEnd - 1].c == U'\t')) --visibleEnd;
    char32_t prev = 0;
    Font* prevFont = nullptr;
    for (size_t k = ln.begin; k < ln.end; ++k) {
      const Ch& ch = chars[k];
      m.ascent = std::max(m.ascent, ch.font->ascent() / ps);
      m.height = std::max(m.height, ch.font->lineHeight() / ps);
      m.skip = std::max(m.skip, ch.font->lineSkip() / ps);
      if (k < visibleEnd) {
        m.width += ch.advance + (prevFont == ch.font ? ch.font->Kerning(prev, ch.c) / ps : 0);
      }
      prev = ch.c;
      prevFont = ch.font;
    }
    float bottom = total + m.height;
    // The first line is kept even when too tall; the check further down then reports the overflow.
    if (s.truncate && li > 0 && bottom > s.box.height + 0.01f) {
      out.overflowed = true;
      break;
    }
    metrics.push_back(m);
    if (!s.wrap && m.width > maxW) out.overflowed = true;
    if (s.truncate && bottom > s.box.height + 0.01f) out.overflowed = true;
    total += li + 1 < lines.size() ? m.skip * s.lineSpacing : m.height;
  }
  size_t kept = metrics.size();
  // The block's height: every kept line's skip but the last, which counts its height.
  float blockH = 0;
  for (size_t li = 0; li < kept; ++li) blockH += li + 1 < kept ? metrics[li].skip * s.lineSpacing : metrics[li].height;
  float widest = 0;
  for (auto& m : metrics) widest = std::max(widest, m.width);
  out.size = {widest, blockH};
  out.lineCount = static_cast<int>(kept);

  Vec2 anchor = AnchorPoint(s.alignment);
  // With y up, a block 56 high centred in a box of 100 has its top at 56 + 44 * 0.5 = 78 above the
  // box's bottom.
  float top = s.box.yMin() + blockH + (s.box.height - blockH) * anchor.y;
  for (size_t li = 0; li < kept; ++li) {
    const Line& ln = lines[li];
    const Metrics& m = metrics[li];
    float x = s.box.xMin() + (s.box.width - m.width) * anchor.x;
    // The line's largest ascent sets one baseline for all its fonts.
    float baseline = top - m.ascent;
    char32_t prev = 0;
    Font* prevFont = nullptr;
    for (size_t k = ln.begin; k < ln.end; ++k) {
      const Ch& ch = chars[k];
      if (prevFont == ch.font) x += ch.font->Kerning(prev, ch.c) / ps;
      const Glyph& g = ch.font->GetGlyph(ch.c);
      if (g.page && ch.c != U' ' && ch.c != U'\t') {
        float imageTop = baseline + ch.font->ascent() / ps;
        float w = g.width / ps, h = g.height / ps;
        out.glyphs.push_back({g.page, {x + g.offsetX / ps, imageTop - h, w, h}, g.uv, ch.run->hasColor, ch.run->color});
      }
      x += ch.advance;
      prev = ch.c;
      prevFont = ch.font;
    }
    top -= m.skip * s.lineSpacing;
  }
  return out;
}

}  // namespace engine
