/*
 * Keeps flipped copies of textures, one for each source and flip combination asked for. Get finds
 * or makes the copy and refreshes it when the source has changed since; Forget drops every copy of
 * a source. Sources are recognised by address alone, so Forget has to run before a source's
 * address can be reused.
 */
#include "engine/render/mirrored_textures.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace engine::MirroredTextures {

namespace {
struct Twin {
  const Texture* source;
  bool flipX, flipY;
  int uploads;  // the source's upload count the twin was made from
  std::unique_ptr<Texture> texture;
};
std::vector<Twin>& Twins() {
  static std::vector<Twin> v;
  return v;
}

void Fill(Texture& to, const Texture& from, bool flipX, bool flipY) {
  const int w = from.width(), h = from.height();
  if (to.width() != w || to.height() != h) to.Resize(w, h);
  const uint32_t* src = reinterpret_cast<const uint32_t*>(from.rawData());
  uint32_t* dst = reinterpret_cast<uint32_t*>(to.rawData());
  for (int y = 0; y < h; ++y) {
    // Rows are read from the bottom when flipY is set: with h = 4, row 0 is copied from row 3.
    const uint32_t* s = src + static_cast<size_t>(flipY ? h - 1 - y : y) * static_cast<size_t>(w);
    uint32_t* d = dst + static_cast<size_t>(y) * static_cast<size_t>(w);
    if (flipX) std::reverse_copy(s, s + w, d);
    else std::memcpy(d, s, static_cast<size_t>(w) * 4);
  }
  to.SetFilterMode(from.filterMode());
  to.Apply();
}
}  // namespace

Texture* Get(const Texture& source, bool flipX, bool flipY) {
  if (!flipX && !flipY) return nullptr;
  auto& twins = Twins();
  for (Twin& t : twins) {
    if (t.source != &source || t.flipX != flipX || t.flipY != flipY) continue;
    // A new upload count means the pixels may have changed; a changed filter mode also leads to a
    // full refill.
    if (t.uploads != source.uploadCount() || t.texture->filterMode() != source.filterMode()) {
      Fill(*t.texture, source, flipX, flipY);
      t.uploads = source.uploadCount();
    }
    return t.texture.get();
  }
  auto texture = std::make_unique<Texture>(source.width(), source.height(), source.name() + " (mirrored)");
  Fill(*texture, source, flipX, flipY);
  // The list owns the copy through a pointer, so the address returned stays valid when the vector
  // grows, until Forget is called for the source.
  twins.push_back({&source, flipX, flipY, source.uploadCount(), std::move(texture)});
  return twins.back().texture.get();
}

void Forget(const Texture& source) {
  auto& twins = Twins();
  // Twins are textures too: they go once out of the list, since their own release comes back here.
  std::vector<std::unique_ptr<Texture>> gone;
  // Going backwards makes the swap with the last element sound: whatever moves into slot i has
  // already been checked.
  for (size_t i = twins.size(); i-- > 0;) {
    if (twins[i].source != &source) continue;
    gone.push_back(std::move(twins[i].texture));
    twins[i] = std::move(twins.back());
    twins.pop_back();
  }
}

}  // namespace engine::MirroredTextures
