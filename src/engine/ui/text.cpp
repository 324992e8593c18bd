/*
 * Turns a label's fields into glyph quads and submits them for drawing. Draw asks Layout for the
 * glyphs, and Layout parses the rich text, picks the font size and runs LayOutText only when
 * something in its key differs from the last call. The preferred sizes go through the same parser
 * and layout code but bypass the cache, so they neither read nor disturb what Draw uses.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"

namespace engine {


Text::Text() { color = Color::From8(50, 50, 50); }

// The best-fit probe, the preferred sizes and the final layout all start from these settings and
// then override single fields.
TextSettings Text::Settings(const Rect& box, float pixelScale, int size) const {
  TextSettings s;
  s.fontSize = static_cast<float>(size);
  s.pixelScale = pixelScale;
  s.box = box;
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  s.alignment = alignment;
  s.lineSpacing = lineSpacing;
  s.bold = fontStyle == FontStyle::Bold;
  return s;
}

const TextLayout& Text::Layout(const Rect& box, float pixelScale) {
  // The text is compared in place and copied into the key only when the layout is redone: this runs
  // every frame, and a long text would be a fresh string each time.
  Key k{{}, box.x, box.y, box.width, box.height, pixelScale, lineSpacing, fontSize, static_cast<int>(fontStyle),
        static_cast<int>(alignment), static_cast<int>(horizontalOverflow), static_cast<int>(verticalOverflow),
        bestFitMinSize, bestFitMaxSize, richText, bestFit, Fonts::generation()};
  // k still has an empty text here, so the kept text is swapped out for the comparison and back
  // afterwards; nothing is copied on a hit. The font generation is in the key, so a change there
  // redoes the layout.
  if (hasLayout_ && text == key_.text) {
    std::string kept;
    kept.swap(key_.text);  // both texts empty while the rest is compared
    const bool same = k == key_;
    kept.swap(key_.text);
    if (same) return layout_;
  }
  k.text = text;
  auto runs = ParseRichText(text, richText);
  int size = fontSize;
  if (bestFit) {
    // The largest size whose layout fits the box (lines kept, no word split, no line too wide).
    int lo = std::max(1, bestFitMinSize), hi = std::max(lo, bestFitMaxSize);
    // Runs with a size of their own keep it in each probe; only text that takes the label's size
    // changes.
    TextSettings probe = Settings(box, pixelScale, lo);
    // Makes LayOutText report lines below the box whatever verticalOverflow says.
    probe.truncate = true;
    while (lo < hi) {
      // Rounding up keeps the search moving: with lo 24 and hi 25 the middle is 25, while rounding
      // down would give 24 and leave lo there forever.
      int mid = (lo + hi + 1) / 2;
      probe.fontSize = static_cast<float>(mid);
      TextLayout t = LayOutText(runs, probe);
      bool fits = !t.overflowed && !t.brokeWord && t.size.y <= box.height + 0.01f;
      if (fits) lo = mid;
      else hi = mid - 1;
    }
    // When no probed size fits, this is the lower bound, which is used without being tested.
    size = lo;
  }
  layout_ = LayOutText(runs, Settings(box, pixelScale, size));
  drawnSize_ = size;
  key_ = std::move(k);
  hasLayout_ = true;
  return layout_;
}

// Measured at fontSize even with bestFit on; each call parses and lays out afresh.
float Text::preferredWidth() {
  Canvas* c = gameObject()->GetComponentInParent<Canvas>();
  TextSettings s = Settings({0, 0, 1e9f, 1e9f}, c ? c->scaleFactor() : 1, fontSize);
  s.wrap = false;
  s.truncate = false;
  return LayOutText(ParseRichText(text, richText), s).size.x;
}

// Wraps at the rectangle's present width if wrapping is on; without a RectTransform the width is
// practically unlimited.
float Text::preferredHeight() {
  RectTransform* r = rectTransform();
  Canvas* c = gameObject()->GetComponentInParent<Canvas>();
  float w = r ? r->rect().width : 1e9f;
  TextSettings s = Settings({0, 0, w, 1e9f}, c ? c->scaleFactor() : 1, fontSize);
  s.truncate = false;
  return LayOutText(ParseRichText(text, richText), s).size.y;
}

void Text::Draw(const UIDrawContext& ctx) {
  Color base = color * ctx.tint * stateTint;
  // Returning here skips Layout, so drawnFontSize keeps its earlier value.
  if (base.a <= 0 || text.empty()) return;
  const TextLayout& lay = Layout(ctx.rect, ctx.pixelScale);
  // One batch per atlas page, in the order the pages first appear; drawn every frame, so the batches keep
  // their storage (Submit copies them out).
  struct Batch { const Texture* page; std::vector<Vertex2D> v; std::vector<int> idx; };
  // Shared by all labels: entries from index used onwards are left over from earlier calls and
  // must be cleared before they are filled.
  static std::vector<Batch> batches;
  size_t used = 0;
  for (const LaidGlyph& g : lay.glyphs) {
    Color c = g.hasColor ? Color{g.color.r, g.color.g, g.color.b, g.color.a * base.a} * ctx.tint * stateTint : base;
    size_t bi = 0;
    while (bi < used && batches[bi].page != g.page) ++bi;
    if (bi == used) {
      if (used == batches.size()) batches.emplace_back();
      batches[used].page = g.page;
      batches[used].v.clear();
      batches[used].idx.clear();
      ++used;
    }
    auto& v = batches[bi].v;
    auto& idx = batches[bi].idx;
    // Indices count from the batch's first vertex: its second quad starts at 4 and gets 4, 5, 6,
    // 4, 6, 7.
    int b = static_cast<int>(v.size());
    const Rect& q = g.quad;
    const Rect& uv = g.uv;
    v.push_back({{q.xMin(), q.yMin()}, c, {uv.xMin(), uv.yMin()}});
    v.push_back({{q.xMin(), q.yMax()}, c, {uv.xMin(), uv.yMax()}});
    v.push_back({{q.xMax(), q.yMax()}, c, {uv.xMax(), uv.yMax()}});
    v.push_back({{q.xMax(), q.yMin()}, c, {uv.xMax(), uv.yMin()}});
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(b + i);
  }
  for (size_t i = 0; i < used; ++i) {
    Batch& b = batches[i];
    ctx.Submit(b.page, b.v.data(), static_cast<int>(b.v.size()), b.idx.data(), static_cast<int>(b.idx.size()));
  }
}

void Text::Serialize(Archive& a) {
  SerializeGraphic(a);
  a.Field("text", text);
  a.Field("fontSize", fontSize);
  a.Enum("fontStyle", fontStyle);
  a.Enum("alignment", alignment);
  a.Enum("horizontalOverflow", horizontalOverflow);
  a.Enum("verticalOverflow", verticalOverflow);
  a.Field("richText", richText);
  a.Field("lineSpacing", lineSpacing);
  a.Field("bestFit", bestFit);
  a.Field("bestFitMinSize", bestFitMinSize);
  a.Field("bestFitMaxSize", bestFitMaxSize);
}

WF_REGISTER_COMPONENT(Text);

}  // namespace engine
