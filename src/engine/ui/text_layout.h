// Lays rich-text runs out in a box (internal to Text): line breaking at spaces (inside a word when a word
// alone is too wide), nine-point alignment, line spacing, truncation of lines below the box.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Texture;

struct TextSettings {
  float fontSize = 14;     // canvas units
  float pixelScale = 1;    // screen pixels per canvas unit
  Rect box;                // canvas units, y up
  bool wrap = true;
  bool truncate = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool bold = false;       // the whole label
};

struct LaidGlyph {
  const Texture* page;
  Rect quad;       // canvas units, in the box's space
  Rect uv;
  bool hasColor;   // a <color> tag's colour instead of the label's
  Color color;
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  Vec2 size;           // widest line × height of the lines kept
  int lineCount = 0;   // lines kept
  bool overflowed = false;  // lines were dropped, or (without wrapping) a line is wider than the box
  bool brokeWord = false;   // a word had to be split
};

TextLayout LayOutText(const std::vector<TextRun>& runs, const TextSettings& settings);

}  // namespace engine
