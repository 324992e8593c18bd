// A headless engine with the presentation on a small offscreen screen and a main camera that shows
// 20 screen pixels per world unit (200 × 200 pixels, orthographic size 5).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/presentation.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace wftest {

inline std::string Describe(engine::Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

// Compares red, green and blue only, each within tolerance inclusive, so a wrong alpha passes even
// though the failure message prints it. Pixel (0, 0) is the lower-left corner.
inline ::testing::AssertionResult PixelIs(const engine::FrameCapture& f, int x, int y, engine::Color32 want,
                                          int tolerance = 3) {
  engine::Color32 got = f.At(x, y);
  auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << Describe(got) << ", want "
                                       << Describe(want);
}

constexpr engine::Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class RenderTest : public EngineTest {
 protected:
  static constexpr int kSize = 200;
  // Must change together with kSize and the orthographicSize set in MakeCamera: 200 / (2 × 5) =
  // 20. Sx and Sy rely on it.
  static constexpr float kPixelsPerUnit = 20;  // kSize / (2 × orthographic size)

  void AfterInit() override {
    engine::PresentationOptions o;
    o.width = kSize;
    o.height = kSize;
    engine::InstallPresentation(o);
    camera = MakeCamera("Main Camera", true);
  }

  // With tagged false the object keeps its default tag, which lets a test check how Camera::main()
  // chooses between cameras. At z = -10 the camera sits in front of sprites placed around z = 0.
  engine::Camera* MakeCamera(const std::string& name, bool tagged) {
    auto* g = engine::GameObject::Create(name);
    if (tagged) g->SetTag("MainCamera");
    g->transform().SetPosition(engine::Vec3(0, 0, -10));
    auto* c = g->AddComponent<engine::Camera>();
    c->orthographicSize = 5;
    c->backgroundColor = engine::Color::Black();
    return c;
  }

  static engine::TexturePtr Solid(int w, int h, engine::Color c) {
    auto t = engine::Texture::Create(w, h, "solid");
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    // Pixels written with SetPixel are not drawn until Apply.
    t->Apply();
    return t;
  }

  // A sprite of tex drawn at ppu pixels per unit (20: one texture pixel per screen pixel).
  engine::SpriteRenderer* AddSprite(engine::TexturePtr tex, engine::Vec3 pos, int order = 0, float ppu = 20,
                                    engine::Vec2 pivot = {0.5f, 0.5f}) {
    auto* g = engine::GameObject::Create("sprite");
    g->transform().SetPosition(pos);
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    // World size is texture size divided by ppu: a 200-pixel texture at 20 spans 10 units, the
    // whole screen.
    sr->sprite = engine::Sprite::Create(std::move(tex), pivot, ppu);
    sr->sortingOrder = order;
    return sr;
  }

  // Screen pixel of a world point under the fixture's camera.
  static int Sx(float wx) { return static_cast<int>(kSize / 2 + wx * kPixelsPerUnit); }
  // Holds only while the camera stays at the origin, unrotated, with size 5. Sy(-1.5f) is 100 - 30
  // = 70, counted upwards from the bottom; the cast drops any fraction.
  static int Sy(float wy) { return static_cast<int>(kSize / 2 + wy * kPixelsPerUnit); }

  // Advances the engine by one frame before reading pixels, so particles and other timed effects
  // move on with each call.
  engine::FrameCapture Frame() {
    RunFrames(1);
    return engine::CaptureFrame();
  }

  engine::Camera* camera = nullptr;
};

}  // namespace wftest
