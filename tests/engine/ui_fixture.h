// UI tests: the engine with the headless presentation at a chosen size and the UI system, plus helpers to
// build canvases and widgets in code and to read the drawn frame back.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/presentation.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/headless_screen.h"

namespace wftest {

class UITest : public EngineTest {
 protected:
  int screenWidth = 800, screenHeight = 600;

  void AfterInit() override {
    InstallHeadlessScreen(screenWidth, screenHeight);
    engine::InstallUI();
  }

  // A screen canvas scaled to fit a reference resolution.
  engine::Canvas* MakeCanvas(engine::Vec2 reference = {800, 600}, float match = 0.5f, int order = 0,
                             const std::string& name = "Canvas") {
    auto* g = engine::GameObject::Create(name);
    auto* c = g->AddComponent<engine::Canvas>();
    c->sortingOrder = order;
    auto* s = g->AddComponent<engine::CanvasScaler>();
    s->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s->referenceResolution = reference;
    s->matchWidthOrHeight = match;
    return c;
  }

  // A child rectangle with fixed size, anchored at one point of its parent.
  engine::RectTransform* MakeRect(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                                  engine::Vec2 position, engine::Vec2 size) {
    auto* g = engine::GameObject::Create(name, &parent->transform());
    auto* r = g->AddComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
  }

  engine::Image* MakeImage(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, engine::Color color) {
    auto* r = MakeRect(parent, name, anchor, position, size);
    auto* img = r->gameObject()->AddComponent<engine::Image>();
    img->color = color;
    return img;
  }

  // Lays out and draws the current state, and reads it back.
  engine::FrameCapture Draw() {
    engine::UI::UpdateLayout();
    engine::RenderNow();
    return engine::CaptureFrame();
  }

  // Presses and releases at a screen point and lets the frames run that deliver it.
  void Click(engine::Vec2 p) {
    engine::Input::InjectClick(p);
    RunFrames(3);
  }
};

inline bool IsColor(engine::Color32 c, engine::Color32 want, int tolerance = 8) {
  auto near = [&](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  return near(c.r, want.r) && near(c.g, want.g) && near(c.b, want.b);
}

}  // namespace wftest
