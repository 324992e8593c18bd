// The presentation: the window (or the offscreen surface of a headless run), the renderer, the input phase
// and screenshots. InstallPresentation plugs one System into the engine: its frame begin pumps events into
// Input, its render draws the cameras' view and the screen pass.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

struct PresentationOptions {
  bool headless = true;          // offscreen software rendering, no window, no real events
  int width = 1280;
  int height = 720;
  std::string title = "Wreckfall";
  bool renderEveryFrame = true;  // headless: false draws only when a picture is asked for
  bool vsync = false;            // window: wait for the display on present
  bool preferAccelerated = true; // window: the accelerated renderer when there is one
};

// Installs (or re-installs with new options) the presentation on the running engine.
void InstallPresentation(const PresentationOptions& options);
void UninstallPresentation();
bool PresentationInstalled();
bool PresentationHeadless();
// The renderer in use ("software", "opengl", ...) and whether it is accelerated.
std::string RendererName();
bool RendererAccelerated();

// A rendered frame read back: rows top first; At() takes screen coordinates (lower-left origin).
struct FrameCapture {
  int width = 0, height = 0;
  std::vector<Color32> pixels;
  Color32 At(int x, int y) const;
  bool empty() const { return pixels.empty(); }
};
// The last rendered frame: a headless run's offscreen picture (drawn now if that frame was skipped); in a
// window the same frame drawn again without presenting. Empty without a presentation.
FrameCapture CaptureFrame();
// Writes CaptureFrame() as PNG; false (with a warning) if it cannot be written.
bool SaveScreenshot(const std::filesystem::path& file);
// Draws a frame now (benchmarks, tools); the window is not presented. finish: also wait until the renderer
// has really drawn it (an accelerated renderer otherwise only queues the work).
void RenderNow(bool finish = false);

}  // namespace engine
