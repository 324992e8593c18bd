/*
 * Lays out and draws a full-screen ad card and a banner strip as screen geometry. FullScreen and
 * BannerStrip turn a pixel size into rectangles with y growing upwards, and the two Draw functions
 * fill those rectangles through small helpers for boxes, discs, bars, text and sprites. Everything
 * in one view goes to a single layer, so the order of the calls decides what covers what:
 * backgrounds first, text and symbols last. No state is kept between frames; the countdown and
 * reward state come in with the view.
 */
#include "engine/platform/ads_card.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprites.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace engine::AdCard {
namespace {

// The game's palette.
constexpr Color kInk = Color::From8(0x1E, 0x1B, 0x2E);
constexpr Color kPaper = Color::From8(0xF4, 0xEE, 0xDC);
constexpr Color kNightPanel = Color::From8(0x2E, 0x29, 0x4E);
constexpr Color kTeal = Color::From8(0x1B, 0x99, 0x8B);
constexpr Color kGold = Color::From8(0xF6, 0xC9, 0x0E);
constexpr Color kSteel = Color::From8(0x8D, 0x99, 0xAE);
constexpr Color kSky = Color::From8(0x7E, 0xC8, 0xE3);
constexpr Color kHaze = Color::From8(0xFD, 0xE9, 0xC4);

// Above every canvas.
constexpr int kCardLayer = 1 << 24;
// Below the card's layer, so a full-screen card covers a banner that is still showing.
constexpr int kBannerLayer = (1 << 24) - 16;

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

void Fill(const Rect& r, Color c, int layer) {
  Vertex2D v[4] = {{{r.xMin(), r.yMin()}, c, {}}, {{r.xMin(), r.yMax()}, c, {}},
                   {{r.xMax(), r.yMax()}, c, {}}, {{r.xMax(), r.yMin()}, c, {}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SubmitScreenGeometry(nullptr, v, 4, idx, 6, layer);
}

// A vertical two-colour fill (skies are the one place the look allows a gradient).
void FillSky(const Rect& r, Color top, Color bottom, int layer) {
  Vertex2D v[4] = {{{r.xMin(), r.yMin()}, bottom, {}}, {{r.xMin(), r.yMax()}, top, {}},
                   {{r.xMax(), r.yMax()}, top, {}}, {{r.xMax(), r.yMin()}, bottom, {}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SubmitScreenGeometry(nullptr, v, 4, idx, 6, layer);
}

// A box with the ink outline the look asks for.
void Panel(const Rect& r, Color fill, float outline, int layer) {
  // The outline grows outwards and r stays the inner box: a width of 100 with an outline of 2
  // gives an ink box 104 wide. Ink goes first so that the fill leaves only its rim visible.
  Fill({r.x - outline, r.y - outline, r.width + 2 * outline, r.height + 2 * outline}, kInk, layer);
  Fill(r, fill, layer);
}

void Disc(Vec2 c, float radius, Color color, int layer, float fromTurn = 0, float toTurn = 1) {
  constexpr int kSegments = 40;
  std::vector<Vertex2D> v;
  v.push_back({c, color, {}});
  // Segments scale with the sweep: a full turn takes 40, a quarter 10. An empty sweep still gets
  // one, of zero area, which also keeps the division by n below valid.
  int n = std::max(1, static_cast<int>(std::ceil(kSegments * (toTurn - fromTurn))));
  for (int i = 0; i <= n; ++i) {
    // Clockwise from twelve o'clock, as a countdown ring runs.
    float t = fromTurn + (toTurn - fromTurn) * static_cast<float>(i) / static_cast<float>(n);
    // Starts at a quarter turn (straight up) and subtracts, which makes it clockwise: t = 0.25
    // gives angle 0, three o'clock.
    float a = 1.5707964f - t * 6.2831855f;
    v.push_back({{c.x + radius * std::cos(a), c.y + radius * std::sin(a)}, color, {}});
  }
  std::vector<int> idx;
  // A fan around vertex 0, the centre. The rim holds n + 1 points at indices 1 to n + 1, so i + 1
  // stays in range.
  for (int i = 1; i <= n; ++i) idx.insert(idx.end(), {0, i, i + 1});
  SubmitScreenGeometry(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), layer);
}

// A thick line (the close cross).
void Bar(Vec2 a, Vec2 b, float width, Color c, int layer) {
  Vec2 d{b.x - a.x, b.y - a.y};
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Equal end points have no direction, and the next line would divide by zero.
  if (len <= 0) return;
  // Perpendicular to the line and half the width long. From (0,0) to (10,0) with width 2 it is
  // (0,1), so the corners lie at y = 1 and y = -1.
  Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
  Vertex2D v[4] = {{{a.x + n.x, a.y + n.y}, c, {}}, {{b.x + n.x, b.y + n.y}, c, {}},
                   {{b.x - n.x, b.y - n.y}, c, {}}, {{a.x - n.x, a.y - n.y}, c, {}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SubmitScreenGeometry(nullptr, v, 4, idx, 6, layer);
}

// fit: one line, made smaller until it fits the box's width (titles).
void Label(const std::string& text, const Rect& box, float size, bool bold, Color color, TextAnchor anchor,
           int layer, bool fit = false) {
  if (text.empty() || size <= 0) return;
  TextSettings s;
  s.fontSize = size;
  s.box = box;
  s.alignment = anchor;
  s.bold = bold;
  s.truncate = false;
  // Fitting needs wrapping off, so that the laid-out width shows how far the single line overruns
  // the box.
  s.wrap = !fit;
  auto runs = ParseRichText(text, false);
  TextLayout lay = LayOutText(runs, s);
  // Each pass cuts the size by a tenth and lays the text out again. The test comes before the cut,
  // so the last size can end just under 6 (6.2 becomes 5.58); text still too wide then is drawn
  // overrunning.
  while (fit && lay.size.x > box.width && s.fontSize > 6) {
    s.fontSize *= 0.9f;
    lay = LayOutText(runs, s);
  }
  // Glyphs may sit on several texture pages and each submission takes one texture, so quads are
  // grouped by page and sent once per page.
  std::map<const Texture*, std::pair<std::vector<Vertex2D>, std::vector<int>>> batches;
  for (const LaidGlyph& g : lay.glyphs) {
    auto& [v, idx] = batches[g.page];
    // Indices count from the start of this page's own vertices, so the base is taken before the
    // four corners are added.
    int b = static_cast<int>(v.size());
    const Rect& q = g.quad;
    const Rect& uv = g.uv;
    v.push_back({{q.xMin(), q.yMin()}, color, {uv.xMin(), uv.yMin()}});
    v.push_back({{q.xMin(), q.yMax()}, color, {uv.xMin(), uv.yMax()}});
    v.push_back({{q.xMax(), q.yMax()}, color, {uv.xMax(), uv.yMax()}});
    v.push_back({{q.xMax(), q.yMin()}, color, {uv.xMax(), uv.yMin()}});
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(b + i);
  }
  for (auto& [page, vi] : batches)
    SubmitScreenGeometry(page, vi.first.data(), static_cast<int>(vi.first.size()), vi.second.data(),
                         static_cast<int>(vi.second.size()), layer);
}

// The item's art, as large as fits the box, keeping its proportions.
void Art(const std::string& path, const Rect& box, int layer) {
  if (path.empty()) return;
  SpritePtr sprite = Sprites::Load(path);
  if (!sprite || !sprite->texture()) return;
  Rect px = sprite->rect();
  if (px.width <= 0 || px.height <= 0) return;
  // The tighter side decides the scale. A 200 x 100 sprite in a 60 x 60 box gets min(0.3, 0.6) =
  // 0.3 and is drawn 60 x 30, centred.
  float k = std::min(box.width / px.width, box.height / px.height);
  float w = px.width * k, h = px.height * k;
  Rect r{box.center().x - w / 2, box.center().y - h / 2, w, h};
  float tw = static_cast<float>(sprite->texture()->width()), th = static_cast<float>(sprite->texture()->height());
  // The sprite may be a part of a larger texture, so its pixel rectangle is divided by the
  // texture's size: x 128 and width 64 in a 512 texture run from 0.25 to 0.375.
  Rect uv{px.x / tw, px.y / th, px.width / tw, px.height / th};
  Color white = Color::White();
  Vertex2D v[4] = {{{r.xMin(), r.yMin()}, white, {uv.xMin(), uv.yMin()}},
                   {{r.xMin(), r.yMax()}, white, {uv.xMin(), uv.yMax()}},
                   {{r.xMax(), r.yMax()}, white, {uv.xMax(), uv.yMax()}},
                   {{r.xMax(), r.yMin()}, white, {uv.xMax(), uv.yMin()}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SubmitScreenGeometry(sprite->texture(), v, 4, idx, 6, layer);
}

void Badge(const Rect& r, float unit, int layer) {
  Panel(r, kGold, unit * 0.5f, layer);
  Label("AD", r, r.height * 0.62f, true, kInk, TextAnchor::MiddleCenter, layer);
}

void Button(const Rect& r, const std::string& text, float unit, int layer) {
  Fill({r.x, r.y - unit * 1.2f, r.width, r.height}, kInk, layer);  // the drop shadow of the game's buttons
  Panel(r, kTeal, unit * 0.6f, layer);
  Label(text, r, r.height * 0.42f, true, kPaper, TextAnchor::MiddleCenter, layer);
}

// Rounds up, so 2.3 shows 3 and 0 appears only at the end. The small subtraction keeps float noise
// from showing a second too many: 3.00005 gives 3, not 4.
std::string Seconds(float left) { return std::to_string(static_cast<int>(std::ceil(left - 1e-4f))); }

}  // namespace

Layout FullScreen(int width, int height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float u = std::min(w, h) / 100.0f;  // one layout unit: a hundredth of the short side
  Layout l;
  bool portrait = h > w;
  // Portrait fills the width and caps the height at 150 units; landscape, which includes a square
  // screen, does the reverse. At 1920 x 1080, u is 10.8 and the card is 1620 x 907.2.
  float cw = portrait ? w - 10 * u : std::min(w - 16 * u, 150 * u);
  float ch = portrait ? std::min(h - 24 * u, 150 * u) : h - 16 * u;
  l.card = {(w - cw) / 2, (h - ch) / 2, cw, ch};
  float pad = 5 * u;
  float closeSize = portrait ? 11 * u : 10 * u;
  l.close = {l.card.xMax() - closeSize - 2.5f * u, l.card.yMax() - closeSize - 2.5f * u, closeSize, closeSize};
  l.badge = {l.card.x + 3 * u, l.card.yMax() - 8 * u, 11 * u, 5.5f * u};
  l.bar = {l.card.x, l.card.y, l.card.width, 2 * u};
  float buttonH = portrait ? 14 * u : 12 * u;
  // Final for portrait, where the text line below is stacked on it; landscape replaces it further
  // down.
  l.button = {l.card.center().x - (portrait ? 30 : 26) * u, l.card.y + pad + 2 * u, (portrait ? 60 : 52) * u, buttonH};
  if (portrait) {
    l.title = {l.card.x + pad, l.card.yMax() - 30 * u, cw - 2 * pad, 12 * u};
    l.line = {l.card.x + pad, l.button.yMax() + 3 * u, cw - 2 * pad, 14 * u};
    // Art takes what the rest leaves, so title and line must be set first. On a 150-unit card the
    // line ends at 38 and the title starts at 120, so art runs from 40 to 118.
    l.art = {l.card.x + pad, l.line.yMax() + 2 * u, cw - 2 * pad, l.title.y - l.line.yMax() - 4 * u};
  } else {
    float artW = cw * 0.45f;
    l.art = {l.card.x + pad, l.card.y + pad + 3 * u, artW, ch - 2 * pad - 12 * u};
    // Text gets the column right of the art. On a 150-unit card the art spans 5 to 72.5, so the
    // text starts at 77.5 and is 67.5 wide.
    float textX = l.art.xMax() + pad, textW = l.card.xMax() - pad - textX;
    l.title = {textX, l.card.yMax() - 32 * u, textW, 14 * u};
    l.line = {textX, l.title.y - 22 * u, textW, 20 * u};
    l.button = {textX + (textW - 52 * u) / 2, l.card.y + pad + 3 * u, 52 * u, buttonH};
  }
  return l;
}

Rect BannerStrip(int width, int height, AdSdk::BannerPosition position) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float scale = std::min(w, h) / 400.0f;
  // 320 * 1.25 is 400, so the strip is as wide as the screen's short side. At 1920 x 1080 the
  // scale is 2.7, giving 1080 x 135 centred at x = 420.
  float bw = std::min(w, 320 * scale * 1.25f), bh = 50 * scale;
  float y = position == AdSdk::BannerPosition::TopCenter ? h - bh : 0;
  return {(w - bw) / 2, y, bw, bh};
}

void DrawFullScreen(const CardView& view, int width, int height) {
  const int L = kCardLayer;
  float w = static_cast<float>(width), h = static_cast<float>(height);
  Layout l = FullScreen(width, height);
  float u = std::min(w, h) / 100.0f;
  Fill({0, 0, w, h}, WithAlpha(kInk, 0.88f), L);
  Panel(l.card, kNightPanel, u * 0.8f, L);
  // The item stands on a patch of daylight, as in the game.
  Rect sky = l.art;
  Panel(sky, kPaper, u * 0.6f, L);
  FillSky({sky.x, sky.y, sky.width, sky.height}, kSky, kHaze, L);
  // Without a creative the path is empty and Art draws nothing; the texts and button are skipped
  // below, but the close control is still drawn.
  Art(view.creative ? view.creative->art : std::string(), {sky.x + 3 * u, sky.y + 3 * u, sky.width - 6 * u, sky.height - 6 * u}, L);
  Badge(l.badge, u, L);
  if (view.creative) {
    bool portrait = h > w;
    TextAnchor anchor = portrait ? TextAnchor::MiddleCenter : TextAnchor::UpperLeft;
    Label(view.creative->title, l.title, 8.5f * u, true, kGold, anchor, L, true);
    Label(view.creative->line, l.line, 4.6f * u, false, kPaper, anchor, L);
    Button(l.button, view.creative->call, u, L);
  }
  // Close button, or the countdown until it (rewarded: until the reward, pressing it skips the reward).
  Vec2 c = l.close.center();
  float r = l.close.width / 2;
  if (view.format == AdSdk::Format::Rewarded && !view.rewardGranted) {
    Disc(c, r + u * 0.6f, kInk, L);
    Disc(c, r, kSteel, L);
    // 12 seconds left of 30 gives 0.6. A total of zero counts as complete instead of dividing by
    // it, and the clamps below hold the result within 0 to 1.
    float done = view.countdownTotal > 0 ? 1 - view.countdownLeft / view.countdownTotal : 1;
    Disc(c, r, kGold, L, 0, std::clamp(done, 0.0f, 1.0f));
    // Covers the middle of the gold sector, leaving a ring with room for the number.
    Disc(c, r * 0.72f, kNightPanel, L);
    Label(Seconds(view.countdownLeft), l.close, r * 0.95f, true, kPaper, TextAnchor::MiddleCenter, L);
    // Ends 2 units left of the close button, with the text aligned towards it.
    Rect hint{l.close.x - 60 * u, l.close.y, 58 * u, l.close.height};
    Label("Reward in " + Seconds(view.countdownLeft) + " s  -  skip: no reward", hint, 3.4f * u, false,
          WithAlpha(kPaper, 0.75f), TextAnchor::MiddleRight, L);
    // Progress along the card's foot.
    Fill(l.bar, kInk, L);
    Fill({l.bar.x, l.bar.y, l.bar.width * std::clamp(done, 0.0f, 1.0f), l.bar.height}, kGold, L);
  } else if (!view.closeUp) {
    // Reached by the other formats, and by a rewarded ad whose reward is granted while closeUp is
    // still false.
    Disc(c, r + u * 0.6f, kInk, L);
    Disc(c, r, kSteel, L);
    Label(Seconds(view.countdownLeft), l.close, r * 0.95f, true, kInk, TextAnchor::MiddleCenter, L);
  } else {
    Disc(c, r + u * 0.6f, kInk, L);
    Disc(c, r, kPaper, L);
    float k = r * 0.42f;
    // Two crossing diagonals, each reaching 0.42 of the radius from the centre along both axes, so
    // the cross stays inside the disc.
    Bar({c.x - k, c.y - k}, {c.x + k, c.y + k}, r * 0.24f, kInk, L);
    Bar({c.x - k, c.y + k}, {c.x + k, c.y - k}, r * 0.24f, kInk, L);
    if (view.format == AdSdk::Format::Rewarded) {
      Rect hint{l.close.x - 60 * u, l.close.y, 58 * u, l.close.height};
      Label("Reward earned!", hint, 4 * u, true, kGold, TextAnchor::MiddleRight, L);
    }
  }
}

void DrawBanner(const Creative& creative, Color background, AdSdk::BannerPosition position, int width, int height) {
  const int L = kBannerLayer;
  Rect b = BannerStrip(width, height, position);
  // The strip is 50 of these units high and 400 wide, and the sizes below are written in them.
  float u = b.height / 50.0f;
  Fill(b, background, L);
  // The gold line runs along the edge facing the screen's content: the lower edge of a top banner,
  // the upper edge of a bottom one.
  Fill({b.x, position == AdSdk::BannerPosition::TopCenter ? b.y : b.yMax() - 2 * u, b.width, 2 * u}, kGold, L);
  Rect art{b.x + 4 * u, b.y + 4 * u, 42 * u, b.height - 8 * u};
  Panel(art, kSky, u, L);
  Art(creative.art, {art.x + 2 * u, art.y + 2 * u, art.width - 4 * u, art.height - 4 * u}, L);
  Rect badge{art.xMax() + 6 * u, b.yMax() - 16 * u, 20 * u, 11 * u};
  Badge(badge, u * 0.6f, L);
  Rect button{b.xMax() - 84 * u, b.y + 9 * u, 78 * u, b.height - 18 * u};
  Panel(button, kTeal, u, L);
  Label(creative.call, button, 12 * u, true, kPaper, TextAnchor::MiddleCenter, L);
  // Fills the gap between badge and button with 5 units free on each side: the badge ends at 72
  // and the button starts at 316, so the title runs from 77 to 311.
  Rect title{badge.xMax() + 5 * u, b.y + b.height / 2, button.x - badge.xMax() - 10 * u, b.height / 2 - 3 * u};
  Label(creative.title, title, 15 * u, true, kPaper, TextAnchor::MiddleLeft, L, true);
  // Takes the lower half and starts under the badge, since only the title shares its row with it.
  Rect line{art.xMax() + 6 * u, b.y + 3 * u, button.x - art.xMax() - 10 * u, b.height / 2 - 4 * u};
  Label(creative.line, line, 10.5f * u, false, WithAlpha(kPaper, 0.85f), TextAnchor::MiddleLeft, L);
}

}  // namespace engine::AdCard
