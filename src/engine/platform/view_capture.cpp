/*
 * Draws the world into a temporary texture of the running renderer, copies its pixels to memory
 * and puts back the render target that was set before.
 */
#include "engine/platform/view_capture.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/platform_state.h"
#include "engine/render/render_frame.h"

namespace engine {

FrameCapture CaptureView(int width, int height, std::string* error) {
  // Each failure returns an empty FrameCapture; the reason is stored only if the caller gave a
  // place for it.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return FrameCapture{};
  };
  PlatformState& p = Platform();
  if (!p.renderer) return fail("nothing is rendering");
  // Sizes out of range are clamped, not refused: 0 × 20000 is drawn as 1 × 16384.
  width = std::clamp(width, 1, 16384);
  height = std::clamp(height, 1, 16384);
  // A fresh target each time: a kept one would outlive a renderer that is re-created.
  SDL_Texture* target = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) return fail(std::string("no offscreen picture: ") + SDL_GetError());
  SDL_Texture* before = SDL_GetRenderTarget(p.renderer);
  if (SDL_SetRenderTarget(p.renderer, target) != 0) {
    SDL_DestroyTexture(target);
    return fail(std::string("no offscreen picture: ") + SDL_GetError());
  }
  Render::DrawWorld(p.renderer, width, height);
  FrameCapture cap;
  cap.width = width;
  cap.height = height;
  cap.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  const bool read = SDL_RenderReadPixels(p.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, cap.pixels.data(), width * 4) == 0;
  // The error text is copied before the clean-up calls below, which could replace it.
  const std::string readError = read ? "" : SDL_GetError();
  SDL_SetRenderTarget(p.renderer, before);
  SDL_DestroyTexture(target);
  if (!read) return fail("the offscreen picture could not be read: " + readError);
  return cap;
}

}  // namespace engine
