// Render-internal: the renderer-side copies of textures. Each texture is uploaded when first drawn and again
// after Apply(); all copies are dropped when the renderer goes away.
#pragma once
#include <SDL.h>

#include "engine/render/texture.h"

namespace engine {

struct TextureBackend {
  // The renderer's copy, uploaded if the pixels changed; nullptr if it cannot be made.
  static SDL_Texture* Prepare(Texture& texture, SDL_Renderer* renderer);
  static void Release(Texture& texture);
  // Before the renderer is destroyed.
  static void ReleaseAll();
};

}  // namespace engine
