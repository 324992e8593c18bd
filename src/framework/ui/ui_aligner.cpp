/*
 * Lays out a UI rectangle from text expressions over measured sizes. Awake, Start or a scheduled
 * frame leads to Align, which builds a Pass: it measures the surroundings, puts the numbers into
 * each expression, evaluates them with a shared parser and writes the results to the rectangle.
 * Align then leaves a copy of the expressions with LayoutRefresh and destroys the component, so
 * later screen changes run a new Pass without it.
 */
#include "framework/ui/ui_aligner.h"

#include <cmath>
#include <limits>
#include <memory>
#include <muParser.h>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/scheduler/l_watcher.h"
#include "framework/ui/layout_refresh.h"
#include "framework/settings/contemplator.h"
#include "framework/settings/invariant_text.h"
#include "framework/utilities/supporter.h"

namespace Vorlo {

WF_REGISTER_COMPONENT(UIAligner);

namespace {

// Marks a size that could not be measured; an expression using it comes out NaN and keeps the
// current layout value.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One evaluator for every aligner: the expressions carry numbers only once the variables are replaced.
mu::Parser& Table() {
  static mu::Parser parser = [] {
    mu::Parser p;
    // Number() writes a missing size as this name, so the text still parses and the result is
    // rejected afterwards as not finite.
    p.DefineConst("NaN", std::numeric_limits<double>::quiet_NaN());
    return p;
  }();
  return parser;
}

// The parentheses keep a negative value a single operand: "10-pw" with pw at -5 becomes "10-(-5)".
std::string Number(float v) { return std::isnan(v) ? "NaN" : "(" + InvariantText::FromFloat(v) + ")"; }

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement is never scanned again and the
  // loop ends.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

engine::Vec2 SpritePixels(engine::GameObject* g) {
  auto* image = g ? g->GetComponent<engine::Image>() : nullptr;
  if (!image || !image->sprite()) return {kNaN, kNaN};
  engine::Vec2 size = image->sprite()->bounds().size();
  float ppu = image->sprite()->pixelsPerUnit();
  // Bounds are in units, so 2.56 units at 100 pixels per unit give 256 pixels.
  return {size.x * ppu, size.y * ppu};
}


// pw and ph are the parent's size, cw and ch the canvas's, sw and sh the object's own sprite in
// pixels, dw and dh the parent's sprite fitted into the parent with its aspect kept. What cannot
// be measured stays NaN.
struct Variables {
  float pw = kNaN, ph = kNaN, cw = kNaN, ch = kNaN, sw = kNaN, sh = kNaN, dw = kNaN, dh = kNaN;
};

Variables Measure(engine::GameObject& g) {
  Variables v;
  if (auto* rt = g.GetComponent<engine::RectTransform>()) {
    if (engine::RectTransform* parent = rt->parentRect()) {
      engine::Rect r = parent->rect();
      v.pw = r.width;
      v.ph = r.height;
      engine::Vec2 s0 = SpritePixels(parent->gameObject());
      // Also false for NaN, so a parent without a sprite leaves dw and dh unset, and there is no
      // division by zero.
      if (s0.x > 0 && s0.y > 0) {
        // Height of the sprite at full parent width. A 200x100 sprite in a 400x300 parent needs
        // 200, which fits: 400x200. In a 400x100 parent it does not, so the height rules: 200x100.
        float h = s0.y * r.width / s0.x;
        if (r.height >= h) { v.dw = r.width; v.dh = h; }
        else { v.dw = s0.x * r.height / s0.y; v.dh = r.height; }
      }
    }
    if (engine::Canvas* canvas = rt->canvas(); canvas && canvas->rectTransform()) {
      engine::Rect c = canvas->rectTransform()->rect();
      v.cw = c.width;
      v.ch = c.height;
    }
  }
  engine::Vec2 own = SpritePixels(&g);
  v.sw = own.x;
  v.sh = own.y;
  return v;
}

// One alignment of one object; a failing expression warns once per aligner (the flag outlives the pass).
struct Pass {
  engine::GameObject& g;
  bool& warned;
  // Measured once, as the Pass is built, so all expressions of a pass see the sizes from before it
  // changed anything. Must stay declared after g, which it reads.
  Variables v = Measure(g);

  void WarnOnce(const std::string& expression, const std::string& why) {
    if (warned) return;
    warned = true;
    Contemplator::W("UIAligner on " + g.name() + ": expression \"" + expression + "\" gave no number (" + why +
                    "); the current layout is kept.");
  }

  // Three outcomes: nullopt when there is no expression, NaN when it failed, otherwise the number.
  // With pw at 400, "pw*0.5-10" becomes "(400)*0.5-10" and gives 190.
  std::optional<float> Evaluate(const std::string& expression) {
    if (Supporter::IsStrNull(expression)) return std::nullopt;
    std::string text = expression;
    // Longer names never contain shorter ones, so the order only matters for the record.
    ReplaceAll(text, "pw", Number(v.pw));
    ReplaceAll(text, "ph", Number(v.ph));
    ReplaceAll(text, "cw", Number(v.cw));
    ReplaceAll(text, "ch", Number(v.ch));
    ReplaceAll(text, "sw", Number(v.sw));
    ReplaceAll(text, "sh", Number(v.sh));
    ReplaceAll(text, "dh", Number(v.dh));
    ReplaceAll(text, "dw", Number(v.dw));
    double result;
    try {
      Table().SetExpr(text);
      result = Table().Eval();
    } catch (const mu::Parser::exception_type& e) {
      WarnOnce(expression, e.GetMsg());
      return kNaN;
    }
    // Catches missing sizes and division by zero, and doubles too large for the cast to float
    // below.
    if (!std::isfinite(result) || std::abs(result) > std::numeric_limits<float>::max()) {
      WarnOnce(expression, "not a finite number");
      return kNaN;
    }
    return static_cast<float>(result);
  }

  void Apply(const UIAligner::Expressions& e) {
    auto* rt = g.GetComponent<engine::RectTransform>();
    if (!rt || !rt->canvas()) return;
    // Everything is evaluated before the first write to the rectangle.
    auto x = Evaluate(e.posX), y = Evaluate(e.posY), w = Evaluate(e.width), h = Evaluate(e.height);
    auto l = Evaluate(e.left), b = Evaluate(e.bottom), r = Evaluate(e.right), t = Evaluate(e.top);
    // A value that came out NaN keeps the current one.
    auto pick = [](const std::optional<float>& val, float current) { return val && !std::isnan(*val) ? *val : current; };
    if (x || y) rt->anchoredPosition = {pick(x, rt->anchoredPosition.x), pick(y, rt->anchoredPosition.y)};
    if (w || h) rt->sizeDelta = {pick(w, rt->sizeDelta.x), pick(h, rt->sizeDelta.y)};
    if (l || b) {
      // Read after position and size are written, so an edge without a usable value keeps what
      // those writes produced.
      engine::Vec2 m = rt->offsetMin();
      rt->SetOffsetMin({pick(l, m.x), pick(b, m.y)});
    }
    if (r || t) {
      engine::Vec2 m = rt->offsetMax();
      // Right and top are given as insets, positive inward, while offsetMax grows outward: a right
      // of 20 is stored as -20.
      rt->SetOffsetMax({r && !std::isnan(*r) ? -*r : m.x, t && !std::isnan(*t) ? -*t : m.y});
    }
  }
};

}  // namespace

void UIAligner::Awake() {
  if (order < 0) Align();
}

void UIAligner::Start() {
  if (aligned_) return;
  if (order == 0) {
    Align();
    return;
  }
  engine::Weak<UIAligner> self(this);
  LWatcher::ScheduleFrames([self] { if (self) self->Align(); }, order);
}

// Filled by position; all are strings, so a swapped pair would still compile.
UIAligner::Expressions UIAligner::expressions() const { return {posX, posY, width, height, top, bottom, left, right}; }

std::optional<float> UIAligner::Evaluate(const std::string& expression) {
  // Measures afresh on each call, but shares the component's flag, so a warning here silences the
  // one in Align.
  return Pass{*gameObject(), warned_}.Evaluate(expression);
}

void UIAligner::Align() {
  if (aligned_) return;
  // Set first, so a direct call followed by Start or a scheduled callback cannot align twice.
  aligned_ = true;
  Contemplator::Verbose({"UIAligner: Aligning " + gameObject()->name()});
  auto* rt = gameObject()->GetComponent<engine::RectTransform>();
  if (rt && rt->canvas()) {
    Pass{*gameObject(), warned_}.Apply(expressions());
    // The component goes; its expressions stay with the rectangle, so a new screen shape lays it out again.
    engine::Weak<engine::GameObject> object = gameObject();
    // The flag must outlive the component, and LayoutRefresh copies its callbacks before running
    // them; the shared pointer lets all copies see one flag.
    auto warned = std::make_shared<bool>(warned_);
    LayoutRefresh::Add(transform(), LayoutRefresh::Kind::Aligner, [object, e = expressions(), warned] {
      if (engine::GameObject* g = object.get()) Pass{*g, *warned}.Apply(e);
    });
  }
  engine::Destroy(this);
}

// The reverse of Apply: records the current layout as shares of the canvas. An x of 200 on a
// canvas 800 wide becomes "(cw) * (0.25)", which gives 250 on one 1000 wide.
void UIAligner::SetStringParameters() {
  auto* rt = gameObject()->GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!canvas || !canvas->rectTransform()) return;
  engine::Rect c = canvas->rectTransform()->rect();
  auto ofW = [&](float v) { return "(cw) * (" + InvariantText::FromFloat(v / c.width) + ")"; };
  auto ofH = [&](float v) { return "(ch) * (" + InvariantText::FromFloat(v / c.height) + ")"; };
  posX = ofW(rt->anchoredPosition.x);
  width = ofW(rt->sizeDelta.x);
  left = ofW(rt->offsetMin().x);
  // Negated to match Apply, which negates right and top again when writing them.
  right = ofW(-rt->offsetMax().x);
  posY = ofH(rt->anchoredPosition.y);
  height = ofH(rt->sizeDelta.y);
  bottom = ofH(rt->offsetMin().y);
  top = ofH(-rt->offsetMax().y);
}

void UIAligner::ClearStringParameters() { posX = posY = width = height = top = bottom = left = right = ""; }

void UIAligner::Serialize(engine::Archive& a) {
  a.Field("posX", posX);
  a.Field("posY", posY);
  a.Field("width", width);
  a.Field("height", height);
  a.Field("top", top);
  a.Field("bottom", bottom);
  a.Field("left", left);
  a.Field("right", right);
  a.Field("order", order);
}

}  // namespace Vorlo
