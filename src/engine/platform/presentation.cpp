/*
 * Owns the drawing target, either an SDL window or an offscreen surface, and runs it as one engine
 * System. At frame begin the system turns SDL events into input events and delivers focus changes;
 * at render it draws the frame and, with a window, presents it. Nearly everything here works on
 * the single PlatformState from Platform(), whose window pointer decides between the two modes.
 * Captures and screenshots read the same target back, drawing it again first when its content
 * cannot be relied on.
 */
#include "engine/platform/presentation.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/platform/platform_state.h"
#include "engine/platform/png_file.h"
#include "engine/platform/screen.h"
#include "engine/render/launch_pictures.h"
#include "engine/render/render_frame.h"
#include "engine/render/texture_backend.h"
#include "engine/ui/launch_glyphs.h"

namespace engine {

PlatformState& Platform() {
  static PlatformState p;
  return p;
}

namespace {

// Works on a half-built target too, since null pointers are skipped. The texture backend goes
// first because destroying an SDL renderer also destroys its textures, and the renderer goes
// before the surface or window it draws into.
void TearDownTarget() {
  PlatformState& p = Platform();
  TextureBackend::ReleaseAll();
  if (p.renderer) SDL_DestroyRenderer(p.renderer);
  if (p.surface) SDL_FreeSurface(p.surface);
  if (p.window) SDL_DestroyWindow(p.window);
  p.renderer = nullptr;
  p.surface = nullptr;
  p.window = nullptr;
  p.frameDrawn = false;
}

bool MakeOffscreen(int w, int h) {
  PlatformState& p = Platform();
  p.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!p.surface) {
    Log::Error(std::string("Offscreen surface failed: ") + SDL_GetError());
    return false;
  }
  p.renderer = SDL_CreateSoftwareRenderer(p.surface);
  if (!p.renderer) {
    Log::Error(std::string("Software renderer failed: ") + SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(p.renderer, SDL_BLENDMODE_BLEND);  // untextured geometry blends by its alpha
  p.width = w;
  p.height = h;
  p.accelerated = false;
  p.rendererName = "software";
  return true;
}

// Asks the renderer rather than the window, because on a high-DPI display the output can have more
// pixels than the window has units. A failed or zero answer keeps the previous size.
void ReadOutputSize() {
  PlatformState& p = Platform();
  int w = 0, h = 0;
  if (p.renderer && SDL_GetRendererOutputSize(p.renderer, &w, &h) == 0 && w > 0 && h > 0) {
    p.width = w;
    p.height = h;
  }
}

bool MakeWindow(const PresentationOptions& o) {
  PlatformState& p = Platform();
  if (!p.videoInitialised) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("Video init failed: ") + SDL_GetError());
      return false;
    }
    p.videoInitialised = true;
  }
  // Stops SDL from making finger events out of mouse input, which would deliver one click as both
  // a mouse press and a touch.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  p.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!p.window) {
    Log::Error(std::string("Window failed: ") + SDL_GetError());
    return false;
  }
  Uint32 vsync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (o.preferAccelerated) p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_ACCELERATED | vsync);
  // Reached with a null renderer either because acceleration was not wanted or because creating it
  // failed. The software renderer is made without the vsync flag.
  if (!p.renderer) p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_SOFTWARE);
  if (!p.renderer) {
    Log::Error(std::string("Renderer failed: ") + SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(p.renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(p.renderer, &info);
  p.rendererName = info.name ? info.name : "?";
  // Read back from the renderer instead of taken from the options, since the fallback above may
  // have chosen software.
  p.accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  ReadOutputSize();
  DeviceInternal::ApplyNeverSleep();
  return true;
}

// Window coordinates run down from the top in window units; screen coordinates run up from the
// bottom in output pixels. With a 640 × 360 window and a 1280 × 720 output, (100, 50) becomes
// (200, 620).
Vec2 WindowToScreen(float x, float y) {
  PlatformState& p = Platform();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(p.window, &ww, &wh);
  float sx = ww > 0 ? static_cast<float>(p.width) / ww : 1, sy = wh > 0 ? static_cast<float>(p.height) / wh : 1;
  return {x * sx, p.height - y * sy};
}

// SDL numbers left, middle and right as 1, 2 and 3, while here right comes before middle. Buttons
// beyond X1 share 4.
int MouseButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return 4;
  }
}

void PumpWindowEvents() {
  PlatformState& p = Platform();
  if (!p.window) return;
  using K = InputEvents::Kind;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    InputEvents::Event e;
    switch (ev.type) {
      case SDL_QUIT:
        Engine::Get().RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        // Focus changes are only queued here; OnFrameBegin delivers them after the whole SDL queue
        // has been drained.
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ReadOutputSize();
        else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) DeviceInternal::QueueFocusChange(true);
        else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) DeviceInternal::QueueFocusChange(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
        e.button = MouseButton(ev.button.button);
        e.position = WindowToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
        // SDL also makes mouse events from touches. They are passed on with this mark, so the
        // receiver can tell them from the finger events of the same touch.
        e.fromTouch = ev.button.which == SDL_TOUCH_MOUSEID;
        InputEvents::Push(e);
        break;
      case SDL_MOUSEMOTION:
        e.kind = K::MouseMove;
        e.position = WindowToScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
        e.fromTouch = ev.motion.which == SDL_TOUCH_MOUSEID;
        InputEvents::Push(e);
        break;
      case SDL_MOUSEWHEEL:
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
        e.kind = K::Wheel;
        e.delta = {ev.wheel.preciseX, ev.wheel.preciseY};
        // A flipped wheel reports its values reversed, so negating them restores one direction for
        // both settings.
        if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) e.delta = -e.delta;
        InputEvents::Push(e);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // made from the mouse, which already counts
        e.kind = ev.type == SDL_FINGERDOWN ? K::TouchDown : ev.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove;
        e.source = static_cast<int64_t>(ev.tfinger.fingerId);
        // Finger positions are fractions of the window measured from the top left, so they need no
        // WindowToScreen: y 0.25 on a 720-pixel output becomes 540.
        e.position = {ev.tfinger.x * p.width, (1.0f - ev.tfinger.y) * p.height};
        InputEvents::Push(e);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeats are dropped, so a held key gives a single KeyDown and holding F11 toggles
        // full screen once.
        if (ev.key.repeat) break;
        if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11) Screen::SetFullScreen(!p.fullscreen);
        e.kind = ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
        e.key = ev.key.keysym.sym;
        InputEvents::Push(e);
        break;
      default:
        break;
    }
  }
}

void SaveCapture(const FrameCapture& cap, const std::filesystem::path& file, bool* ok) {
  *ok = false;
  if (cap.empty()) return;
  // The surface borrows the capture's pixels without copying or changing them, hence the
  // const_cast; cap must stay alive until the surface is freed.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(cap.pixels.data()), cap.width,
                                                      cap.height, 32, cap.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  std::string error;
  *ok = WritePngFile(s, file, &error);
  if (!*ok) Log::Warning("Screenshot not written to " + file.string() + ": " + error);
  SDL_FreeSurface(s);
}

// Reads the target into tightly packed rows, top first. The offscreen surface is copied row by row
// because its pitch may exceed width * 4. A failed read from a window gives an empty capture,
// which SaveCapture reports as false.
FrameCapture ReadTarget() {
  PlatformState& p = Platform();
  FrameCapture cap;
  if (!p.renderer) return cap;
  cap.width = p.width;
  cap.height = p.height;
  cap.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
  if (p.surface) {
    SDL_LockSurface(p.surface);
    for (int y = 0; y < p.height; ++y)
      std::memcpy(&cap.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width)],
                  static_cast<const uint8_t*>(p.surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(p.surface->pitch),
                  static_cast<size_t>(p.width) * 4);
    SDL_UnlockSurface(p.surface);
  } else if (SDL_RenderReadPixels(p.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, cap.pixels.data(), p.width * 4) != 0) {
    cap = {};
  }
  return cap;
}

// The launch benchmark starts the game with WF_LAUNCH_PROBE set and reads when each of the first frames
// reached the window and which scene it showed (steady clock, nanoseconds: the clock the benchmark started
// the process by).
void ReportPresent() {
  static int reported = 0;
  static const bool probing = std::getenv("WF_LAUNCH_PROBE") != nullptr;
  // Only the first four presents are reported.
  if (!probing || reported >= 4) return;
  ++reported;
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
  std::fprintf(stderr, "present %lld %s\n", static_cast<long long>(ns.count()), SceneManager::activeSceneName().c_str());
  std::fflush(stderr);
}

class PresentationSystem final : public System {
 public:
  void OnFrameBegin() override {
    // Pumping comes first so that focus changes and input events arriving now are handled in this
    // frame rather than the next.
    PumpWindowEvents();
    DeviceInternal::DeliverFocusChanges();
    Input::BeginFrame();
  }
  void OnRender() override {
    PlatformState& p = Platform();
    if (!p.renderer) return;
    // Clearing frameDrawn on a skipped frame makes a later CaptureFrame draw on demand instead of
    // returning an outdated picture. The screen geometry is discarded because no DrawFrame follows
    // to use it.
    if (!Engine::Get().frameSeen() || (!p.window && !p.options.renderEveryFrame)) {
      p.frameDrawn = false;
      Render::DiscardScreenGeometry();
      return;
    }
    Render::DrawFrame(p.renderer, p.width, p.height);
    p.frameDrawn = true;
    if (p.window) {
      SDL_RenderPresent(p.renderer);
      ReportPresent();
      LaunchPictures::Finish();  // the launch is on screen: what it loaded is the list for the next one
      LaunchGlyphs::Finish();
    }
  }
  void OnShutdown() override { UninstallPresentation(); }
};

PresentationSystem& TheSystem() {
  static PresentationSystem s;
  return s;
}

}  // namespace

// Flips y, because rows are stored top first: in a 720-high capture, y 0 reads row 719.
// Coordinates outside the picture give a default Color32.
Color32 FrameCapture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  return pixels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

// Installing again first removes the old presentation. If no window can be made, the partial
// target is torn down and an offscreen one takes its place, with options.headless changed to
// match, so the stored options can differ from those passed in.
void InstallPresentation(const PresentationOptions& options) {
  PlatformState& p = Platform();
  if (p.installed) UninstallPresentation();
  p.options = options;
  p.options.width = std::clamp(options.width, 1, 16384);
  p.options.height = std::clamp(options.height, 1, 16384);
  bool ok = options.headless ? MakeOffscreen(p.options.width, p.options.height) : MakeWindow(p.options);
  if (!ok) {
    TearDownTarget();
    if (!options.headless) {
      Log::Warning("No window could be made; drawing offscreen instead");
      p.options.headless = true;
      ok = MakeOffscreen(p.options.width, p.options.height);
    }
  }
  Input::Reset();
  p.installed = true;
  Engine::Get().AddSystem(&TheSystem());
}

// Does nothing when not installed, so shutdown may follow an explicit call. The system is removed
// before its target is destroyed. Finish is called here too because OnRender reaches it only after
// a window present, which headless runs never have.
void UninstallPresentation() {
  PlatformState& p = Platform();
  if (!p.installed) return;
  Engine::Get().RemoveSystem(&TheSystem());
  LaunchPictures::Finish();
  LaunchGlyphs::Finish();
  Render::DiscardScreenGeometry();
  TearDownTarget();
  if (p.videoInitialised) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    p.videoInitialised = false;
  }
  p.installed = false;
  Input::Reset();
}

bool PresentationInstalled() { return Platform().installed; }
// Looks at the window, not the option, so it is also true before installation and after falling
// back to offscreen drawing.
bool PresentationHeadless() { return !Platform().window; }
std::string RendererName() { return Platform().rendererName; }
bool RendererAccelerated() { return Platform().accelerated; }

void RenderNow(bool finish) {
  PlatformState& p = Platform();
  if (!p.renderer) return;
  Render::DrawFrame(p.renderer, p.width, p.height);
  p.frameDrawn = true;
  if (finish && p.window) {
    // Reading back a single pixel makes the renderer complete its queued work first, at little
    // copying cost.
    SDL_Rect one{0, 0, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(p.renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  }
}

FrameCapture CaptureFrame() {
  PlatformState& p = Platform();
  if (!p.renderer) return {};
  // A window's back buffer is undefined once presented: draw the frame again (without presenting) to read it.
  if (p.window || !p.frameDrawn) RenderNow(true);
  return ReadTarget();
}

bool SaveScreenshot(const std::filesystem::path& file) {
  if (!Platform().renderer) {
    Log::Warning("No screenshot: nothing is rendering");
    return false;
  }
  bool ok;
  SaveCapture(CaptureFrame(), file, &ok);
  return ok;
}

// Screen ------------------------------------------------------------------------------------------

namespace Screen {
// Before installation, the size is the one requested in the options; afterwards it is the real
// output size, which can differ on a high-DPI display.
int width() { return Platform().installed ? Platform().width : Platform().options.width; }
int height() { return Platform().installed ? Platform().height : Platform().options.height; }
float aspect() { return height() > 0 ? static_cast<float>(width()) / height() : 1.0f; }
Rect safeArea() { return {0, 0, static_cast<float>(width()), static_cast<float>(height())}; }

void SetResolution(int w, int h) {
  PlatformState& p = Platform();
  w = std::clamp(w, 1, 16384);
  h = std::clamp(h, 1, 16384);
  p.options.width = w;
  p.options.height = h;
  if (!p.installed) return;
  // A window keeps its renderer, and its output size is read back because the system may not grant
  // the exact request. An offscreen surface has a fixed size, so that target is torn down and
  // rebuilt, textures included.
  if (p.window) {
    SDL_SetWindowSize(p.window, w, h);
    ReadOutputSize();
    return;
  }
  TearDownTarget();
  MakeOffscreen(w, h);
}

bool fullScreen() { return Platform().fullscreen; }
void SetFullScreen(bool on) {
  PlatformState& p = Platform();
  // The flag is kept even without a window, so headless callers read back what they set. With one,
  // the desktop's own resolution is used, which changes the output size.
  p.fullscreen = on;
  if (p.window) {
    SDL_SetWindowFullscreen(p.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    ReadOutputSize();
  }
}
}  // namespace Screen

}  // namespace engine
