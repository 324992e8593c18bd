/*
 * Caches stretched and tinted copies of textures, judged by how steadily they are asked for. A
 * first Get only records the request and returns nullptr; a request in the next frame builds the
 * picture if the pixel budget allows, and later ones reuse it. NextFrame closes a frame and drops
 * the entries nobody asked for during it. Entries, frame counter and pixel total share one
 * process-wide Cache, so whatever destroys a picture must also take its pixels off the total.
 */
#include "engine/render/scaled_pictures.h"

#include <vector>

namespace engine::ScaledPictures {

namespace {
constexpr long long kMaxPixels = 4096LL * 2048;   // one picture
// Two pictures of the largest size, 8,388,608 pixels each, fill this exactly.
constexpr long long kBudgetPixels = 16LL << 20;  // all of them (64 MB)

struct Entry {
  const Texture* texture;
  SDL_Renderer* renderer;
  int uploads;
  FilterMode filter;
  SDL_Rect src;
  int w, h;
  SDL_Color colour;
  SDL_Texture* picture;  // nullptr while only seen once
  unsigned long long lastFrame;
};
struct Cache {
  std::vector<Entry> entries;
  unsigned long long frame = 1;
  long long pixels = 0;
};
Cache& TheCache() {
  static Cache c;
  return c;
}

void Drop(Cache& c, size_t i) {
  if (c.entries[i].picture) {
    SDL_DestroyTexture(c.entries[i].picture);
    c.pixels -= static_cast<long long>(c.entries[i].w) * c.entries[i].h;
  }
  // The last entry takes the freed slot, so indices are not stable across a Drop.
  c.entries[i] = c.entries.back();
  c.entries.pop_back();
}

// Stretched exactly as the software renderer stretches a texture into its scratch surface.
SDL_Texture* Build(SDL_Renderer* renderer, Texture& t, const SDL_Rect& src, int w, int h, SDL_Color k) {
  // This surface wraps the texture's own pixels without copying, so freeing it leaves them in
  // place.
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(t.rawData(), t.width(), t.height(), 32, t.width() * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* pic = nullptr;
  if (from && to) {
    SDL_Rect s = src;
    int rc = t.filterMode() == FilterMode::Point ? SDL_SoftStretch(from, &s, to, nullptr)
                                                 : SDL_SoftStretchLinear(from, &s, to, nullptr);
    // Streaming: the software renderer would run-length encode a static one, which blits slower here.
    if (rc == 0) pic = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (pic && (k.r != 255 || k.g != 255 || k.b != 255 || k.a != 255)) {
      // The blitter's own modulation, done once: channel × mod / 255.
      for (int y = 0; y < h; ++y) {
        uint8_t* p = static_cast<uint8_t*>(to->pixels) + static_cast<size_t>(y) * static_cast<size_t>(to->pitch);
        for (int x = 0; x < w; ++x, p += 4) {
          // Integer division rounds down: 200 with a modulation of 128 gives 25600 / 255 = 100.
          p[0] = static_cast<uint8_t>(p[0] * k.r / 255);
          p[1] = static_cast<uint8_t>(p[1] * k.g / 255);
          p[2] = static_cast<uint8_t>(p[2] * k.b / 255);
          p[3] = static_cast<uint8_t>(p[3] * k.a / 255);
        }
      }
    }
    if (pic) {
      SDL_UpdateTexture(pic, nullptr, to->pixels, to->pitch);
      SDL_SetTextureBlendMode(pic, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(pic, SDL_ScaleModeNearest);
    }
  }
  if (from) SDL_FreeSurface(from);
  if (to) SDL_FreeSurface(to);
  return pic;
}
}  // namespace

SDL_Texture* Get(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& src, int w, int h, SDL_Color colour) {
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxPixels) return nullptr;
  Cache& c = TheCache();
  for (Entry& e : c.entries) {
    if (e.texture != &texture || e.renderer != renderer || e.w != w || e.h != h || e.src.x != src.x ||
        e.src.y != src.y || e.src.w != src.w || e.src.h != src.h || e.colour.r != colour.r || e.colour.g != colour.g ||
        e.colour.b != colour.b || e.colour.a != colour.a)
      continue;
    // The pixels or the filter changed, so the old picture is stale and the entry starts again as
    // first seen. A texture uploaded anew every frame therefore never costs a Build.
    if (e.uploads != texture.uploadCount() || e.filter != texture.filterMode()) {
      if (e.picture) {
        SDL_DestroyTexture(e.picture);
        c.pixels -= static_cast<long long>(w) * h;
      }
      e.picture = nullptr;
      e.uploads = texture.uploadCount();
      e.filter = texture.filterMode();
      e.lastFrame = c.frame;
      return nullptr;
    }
    // Seen first in frame 5, a picture is built in frame 6 at the earliest; a second request
    // within frame 5 still gets nullptr. If the budget is full or Build fails, the entry stays and
    // tries again next frame.
    if (!e.picture && e.lastFrame + 1 == c.frame && c.pixels + static_cast<long long>(w) * h <= kBudgetPixels) {
      e.picture = Build(renderer, texture, src, w, h, colour);
      if (e.picture) c.pixels += static_cast<long long>(w) * h;
    }
    e.lastFrame = c.frame;
    return e.picture;
  }
  if (c.entries.capacity() == 0) c.entries.reserve(64);
  c.entries.push_back({&texture, renderer, texture.uploadCount(), texture.filterMode(), src, w, h, colour, nullptr, c.frame});
  return nullptr;
}

void NextFrame() {
  Cache& c = TheCache();
  // Walking backwards matters: the entry Drop moves into slot i comes from the end and has been
  // checked already.
  for (size_t i = c.entries.size(); i-- > 0;)
    if (c.entries[i].lastFrame < c.frame) Drop(c, i);
  ++c.frame;
}

// Entries identify a texture by its address, so they must go before another texture can take that
// address.
void Forget(const Texture& texture) {
  Cache& c = TheCache();
  for (size_t i = c.entries.size(); i-- > 0;)
    if (c.entries[i].texture == &texture) Drop(c, i);
}

void ReleaseAll() {
  Cache& c = TheCache();
  while (!c.entries.empty()) Drop(c, c.entries.size() - 1);
}

}  // namespace engine::ScaledPictures
