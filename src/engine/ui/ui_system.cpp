/*
 * Connects the UI to the engine's frame: layout and pointer handling when the frame begins, then a
 * second layout and the drawing in the screen pass. Both work on the shared current frame, which
 * each layout rebuilds. Shutdown empties that frame and leaves the drawing callback idle until
 * InstallUI runs again.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_screen.h"

namespace engine {

namespace {

// Strict comparisons: boxes that only share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

Rect ScreenBox(const UIElement& e) {
  const Rect& r = e.localRect;
  Vec2 c[4] = {e.toScreen.Apply({r.xMin(), r.yMin()}), e.toScreen.Apply({r.xMin(), r.yMax()}),
               e.toScreen.Apply({r.xMax(), r.yMax()}), e.toScreen.Apply({r.xMax(), r.yMin()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void DrawUI() {
  // Laid out again because objects may have moved since the frame began.
  BuildUIFrame();
  const UIFrame& f = CurrentUIFrame();
  Vec2 screen = UIScreenSize();
  Rect whole{0, 0, screen.x, screen.y};
  for (const UIElement& e : f.elements) {
    if (!e.graphic || !e.graphic->isActiveAndEnabled()) continue;
    // Points into the frame's clips, so nothing may rebuild the frame while this loop runs.
    const Rect* clip = e.clip >= 0 ? &f.clips[static_cast<size_t>(e.clip)] : nullptr;
    // Text may spill out of its box, so only plain boxes are culled.
    Rect box = ScreenBox(e);
    if (!e.graphic->drawsOutsideRect() && (!Overlaps(box, whole) || (clip && !Overlaps(box, *clip)))) continue;
    UIDrawContext ctx;
    ctx.rect = e.localRect;
    ctx.toScreen = e.toScreen;
    ctx.layer = e.layer;
    ctx.clip = clip;
    ctx.pixelScale = e.pixelScale;
    e.graphic->Draw(ctx);
  }
}

class UISystem final : public System {
 public:
  void OnFrameBegin() override {
    // Comes first so that pointers are tested against up-to-date rectangles.
    BuildUIFrame();
    EventSystem::Process();
  }
  void OnShutdown() override {
    EventSystem::Reset();
    CurrentUIFrame() = UIFrame{};
    installed_ = false;
  }
  bool installed_ = false;
};
UISystem g_ui;
int g_screenPassId = 0;

}  // namespace

void InstallUI() {
  // Last in the frame-begin order, so the input phase has run when pointers are routed.
  Engine::Get().RemoveSystem(&g_ui);
  Engine::Get().AddSystem(&g_ui);
  g_ui.installed_ = true;
  // Zero means no callback yet; an earlier one is removed so that a repeated install still draws
  // the UI once.
  if (g_screenPassId) ScreenPass().Remove(g_screenPassId);
  g_screenPassId = ScreenPass().Add([] {
    if (g_ui.installed_) DrawUI();
  });
  Fonts::Init();
}

bool UIInstalled() { return g_ui.installed_; }

void UI::UpdateLayout() { BuildUIFrame(); }

}  // namespace engine
