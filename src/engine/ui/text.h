// A text label in the UI font. Sizes are canvas units (rasterised at size × the canvas's pixel scale, so
// text stays sharp on any screen). Supports wrapping at the rectangle's width, nine-point alignment,
// best fit (the largest size in a range that fits the rectangle) and, with richText, the rich-text subset
// of rich_text.h. Glyphs take the label's colour; <color> runs take their own, faded with the label.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/templates.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Text : public Graphic {
 public:
  WF_COMPONENT_NAME(Text)
  enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
  enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
  enum class FontStyle { Normal = 0, Bold = 1 };

  Text();

  std::string text;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool richText = true;
  float lineSpacing = 1;
  bool bestFit = false;
  int bestFitMinSize = 10;
  int bestFitMaxSize = 40;

  void SetText(std::string t) { text = std::move(t); }
  // Size of the text laid out on one line per paragraph, in canvas units.
  float preferredWidth();
  float preferredHeight();
  // The size the last draw used (fontSize, or the best fit).
  int drawnFontSize() const { return drawnSize_; }
  // The layout for this rectangle and pixel scale (cached between calls while nothing changed).
  const TextLayout& Layout(const Rect& box, float pixelScale);

  void Draw(const UIDrawContext& context) override;
  bool drawsOutsideRect() const override {
    return horizontalOverflow == HorizontalWrapMode::Overflow || verticalOverflow == VerticalWrapMode::Overflow;
  }
  void Serialize(Archive& a) override;

 private:
  struct Key {
    std::string text;
    float x, y, w, h, scale, lineSpacing;
    int fontSize, style, align, hmode, vmode, minS, maxS;
    bool rich, fit;
    uint32_t gen;
    bool operator==(const Key&) const = default;
  };
  TextSettings Settings(const Rect& box, float pixelScale, int size) const;
  Key key_{};
  bool hasLayout_ = false;
  TextLayout layout_;
  int drawnSize_ = 0;
};

}  // namespace engine
