// Render-internal: drawing one frame into the current render target.
#pragma once
#include <SDL.h>

namespace engine::Render {
// Cameras in depth order (each: clear, renderers sorted and batched), then the screen pass. No present.
void DrawFrame(SDL_Renderer* renderer, int width, int height);
// The cameras only (the world without the screen's overlays), at any size of the same shape as the screen.
void DrawWorld(SDL_Renderer* renderer, int width, int height);
// Drops queued screen geometry (the presentation went away mid-frame).
void DiscardScreenGeometry();
}  // namespace engine::Render
