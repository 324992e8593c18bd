/*
 * Makes and refreshes the SDL textures that are drawn in place of a Texture's own pixels. Prepare
 * creates the copy on first use or after a size change, then sends pixels and scale mode only
 * while their dirty flags are set. Release and ReleaseAll destroy copies and set dirty_, so a
 * later Prepare starts afresh. Uploaded() tracks which textures hold a copy, so ReleaseAll can
 * find them.
 */
#include "engine/render/texture_backend.h"

#include <unordered_set>

#include "engine/core/log.h"
#include "engine/render/mirrored_textures.h"
#include "engine/render/scaled_pictures.h"

namespace engine {

namespace {
std::unordered_set<Texture*>& Uploaded() {
  static std::unordered_set<Texture*> s;
  return s;
}
}  // namespace

SDL_Texture* TextureBackend::Prepare(Texture& t, SDL_Renderer* renderer) {
  auto* gpu = static_cast<SDL_Texture*>(t.gpu_);
  if (gpu && (t.gpuWidth_ != t.width_ || t.gpuHeight_ != t.height_)) {
    Release(t);
    gpu = nullptr;
  }
  if (!gpu) {
    gpu = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width_, t.height_);
    if (!gpu) {
      Log::Warning(std::string("Texture upload failed for ") + t.name_ + ": " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    t.gpu_ = gpu;
    t.gpuWidth_ = t.width_;
    t.gpuHeight_ = t.height_;
    // A new SDL texture has neither the pixels nor the scale mode yet, so both are sent below even
    // if the Texture itself has not changed.
    t.dirty_ = true;
    t.filterDirty_ = true;
    Uploaded().insert(&t);
  }
  if (t.dirty_) {
    SDL_UpdateTexture(gpu, nullptr, t.pixels_.data(), t.width_ * 4);
    t.dirty_ = false;
    ++t.uploads_;
  }
  if (t.filterDirty_) {
    SDL_SetTextureScaleMode(gpu, t.filter_ == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    t.filterDirty_ = false;
  }
  return gpu;
}

void TextureBackend::Release(Texture& t) {
  ScaledPictures::Forget(t);
  MirroredTextures::Forget(t);
  if (!t.gpu_) return;
  SDL_DestroyTexture(static_cast<SDL_Texture*>(t.gpu_));
  t.gpu_ = nullptr;
  t.dirty_ = true;
  Uploaded().erase(&t);
}

void TextureBackend::ReleaseAll() {
  ScaledPictures::ReleaseAll();
  auto all = std::move(Uploaded());
  // A moved-from set has unspecified contents, so it is emptied explicitly.
  Uploaded().clear();
  for (Texture* t : all) {
    SDL_DestroyTexture(static_cast<SDL_Texture*>(t->gpu_));
    t->gpu_ = nullptr;
    t->dirty_ = true;
  }
}

}  // namespace engine
