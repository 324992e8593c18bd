// VexoHelper's copy of a sprite's pixels, kept with the painting that needs it.
#include <algorithm>
#include <cstring>

#include "environment/vexo_helper.h"

namespace Wreckfall::Environment {

engine::TexturePtr VexoHelper::ConvertSpriteToTexture(const engine::SpritePtr& sprite) {
  if (!sprite || !sprite->texture()) return nullptr;
  const engine::Texture& src = *sprite->texture();
  const engine::Rect r = sprite->rect();
  const int w = std::max(1, static_cast<int>(r.width)), h = std::max(1, static_cast<int>(r.height));
  const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
  auto tex = engine::Texture::Create(w, h, sprite->name());
  tex->SetFilterMode(engine::FilterMode::Point);
  // Both textures store rows top first; copy row by row what lies inside the source.
  const int cx0 = std::max(0, x0), cx1 = std::min(src.width(), x0 + w);
  if (cx1 > cx0) {
    const size_t bytes = static_cast<size_t>(cx1 - cx0) * 4;
    for (int y = 0; y < h; ++y) {
      const int sy = y0 + y;
      if (sy < 0 || sy >= src.height()) continue;
      const uint8_t* from = src.rawData() + (static_cast<size_t>(src.height() - 1 - sy) * src.width() + cx0) * 4;
      uint8_t* to = tex->rawData() + (static_cast<size_t>(h - 1 - y) * w + (cx0 - x0)) * 4;
      std::memcpy(to, from, bytes);
    }
  }
  tex->Apply();
  return tex;
}

}  // namespace Wreckfall::Environment
