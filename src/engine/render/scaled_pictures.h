// Render-internal, software renderer only: pictures of a texture stretched to the size they are drawn at,
// kept while that size stays the same from frame to frame (a background while the zoom is steady). Drawing
// one is a plain copy instead of a stretch every frame.
#pragma once
#include <SDL.h>

#include "engine/render/texture.h"

namespace engine::ScaledPictures {

// The texture's src rectangle (texels, rows from the top) stretched to w × h the way the renderer stretches
// it and tinted by colour (so it blits without modulation, which is several times faster), or nullptr when it is not worth keeping yet (first seen this frame) or too large: draw it the ordinary
// way then. The texture must be uploaded already.
SDL_Texture* Get(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& src, int w, int h, SDL_Color colour);
// Once per drawn frame: pictures not asked for in the last frame are dropped.
void NextFrame();
void Forget(const Texture& texture);
void ReleaseAll();  // before the renderer goes away

}  // namespace engine::ScaledPictures
