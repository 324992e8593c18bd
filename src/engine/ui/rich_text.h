// The rich-text subset of text labels: <color=#rrggbb> (or #rrggbbaa, or a few names), <b>, <i> (kept,
// drawn upright) and <size=N>, each closed by its end tag. A tag that is not well formed is shown as text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct TextRun {
  std::u32string text;
  bool hasColor = false;
  Color color;         // when hasColor
  bool bold = false;
  bool italic = false;
  float size = 0;      // 0: the label's size
};

std::u32string DecodeUtf8(std::string_view s);
// rich = false gives the whole text as one plain run.
std::vector<TextRun> ParseRichText(std::string_view text, bool rich);
// "#rrggbb", "#rrggbbaa" or a colour name; false if not one.
bool ParseTagColor(std::string_view value, Color& out);

}  // namespace engine
