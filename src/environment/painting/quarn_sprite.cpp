/*
 * Paints discs into a sprite's pixels to erase or tint them. ClearPixelInSprite and
 * ChangerColorSprite each work out the hardness and core radius, then pass a per-pixel function to
 * PaintDisc. PaintDisc picks the texture to write to, finds the centre through HitPixel, walks the
 * disc and wraps the texture in a new sprite. Callers must keep the returned sprite: for a content
 * sprite the strokes exist only in the copy it refers to.
 */
#include "environment/painting/quarn_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "environment/painting/disc_rules.h"
#include "environment/vexo_helper.h"

namespace Wreckfall::Environment {
namespace {

// Alpha at or below this counts as clear, so tinting skips the pixel.
constexpr float kNearlyClear = 0.1f;

// A sprite that may be painted in place: content sprites get a private copy first.
engine::SpritePtr Paintable(const engine::SpritePtr& s) {
  // A sprite without a resource path is returned as it is, so strokes change its texture directly,
  // for every sprite that shares it.
  if (s->resourcePath().empty()) return s;
  engine::TexturePtr copy = VexoHelper::ConvertSpriteToTexture(s);
  if (!copy) return nullptr;
  auto own = engine::Sprite::Create(copy, s->pivot(), s->pixelsPerUnit());
  own->SetName(s->name());
  return own;
}

// Walks the disc (dx outer, dy inner) over the pixels that lie inside the sprite's rectangle and hands each
// one, with its distance, to paint(). Pixels outside are neither read nor written.
template <class Paint>
engine::SpritePtr PaintDisc(const engine::SpritePtr& spriteOrigin, const engine::Transform* textureTransform,
                            engine::Vec3 worldPos, int radiusEffect, Paint&& paint) {
  // Must come first: Paintable dereferences the sprite without testing it.
  if (!spriteOrigin || !textureTransform || !spriteOrigin->texture()) return spriteOrigin;
  engine::SpritePtr sprite = Paintable(spriteOrigin);
  if (!sprite) return spriteOrigin;
  engine::Texture& tex = *sprite->texture();
  const engine::Rect r = sprite->rect();
  const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
  const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  // Measured on the sprite being painted, not on spriteOrigin, because a private copy can have a
  // different rectangle within its texture.
  const QuarnSprite::Pixel c = QuarnSprite::HitPixel(*sprite, *textureTransform, worldPos);
  const int R = radiusEffect;
  // A negative radius paints nothing but still returns a new sprite; radius 0 covers the centre
  // pixel alone.
  if (R >= 0) {
    // Only the part of the square that overlaps the rectangle; the rest would change nothing.
    const long long lx = std::max<long long>(-R, x0 - static_cast<long long>(c.x));
    // With x0 10, w 20, c.x 12 and R 5, dx runs from -2 to 5, which is px 10 to 17.
    const long long hx = std::min<long long>(R, x0 + w - 1 - static_cast<long long>(c.x));
    const long long ly = std::max<long long>(-R, y0 - static_cast<long long>(c.y));
    const long long hy = std::min<long long>(R, y0 + h - 1 - static_cast<long long>(c.y));
    for (long long dx = lx; dx <= hx; ++dx)
      for (long long dy = ly; dy <= hy; ++dy) {
        // Comparing squares in whole numbers keeps the rim exact: radius 5 keeps offset (3, 4),
        // where 25 equals 25, and drops (4, 4) at 32.
        const long long sq = dx * dx + dy * dy;
        if (sq > static_cast<long long>(R) * R) continue;
        const int px = static_cast<int>(c.x + dx), py = static_cast<int>(c.y + dy);
        if (!QuarnSprite::IsInsideMatrix2(px - x0, py - y0, w, h)) continue;
        paint(tex, px, py, std::sqrt(static_cast<float>(sq)));
      }
  }
  tex.Apply();
  // The new sprite shares the painted texture and keeps the rectangle, pivot and scale, so the
  // picture does not shift or change size when it is swapped in.
  auto out = engine::Sprite::Create(sprite->sharedTexture(), r, sprite->pivot(), sprite->pixelsPerUnit());
  out->SetName(sprite->name());
  return out;
}

}  // namespace

bool QuarnSprite::IsInsideMatrix2(int x, int y, int width, int height) {
  return x >= 0 && x < width && y >= 0 && y < height;
}

QuarnSprite::Pixel QuarnSprite::HitPixel(const engine::Sprite& sprite, const engine::Transform& textureTransform,
                                         engine::Vec3 worldPos) {
  const engine::Vec3 local = textureTransform.InverseTransformPoint(worldPos);
  const engine::Vec2 pivot = sprite.pivotPixels();
  const float ppu = sprite.pixelsPerUnit();
  const engine::Rect r = sprite.rect();
  // The pivot is rounded before the offset is added, and the rectangle's corner comes last. With a
  // rectangle at x 10, a pivot of 16 pixels, 100 pixels per unit and local.x 0.05, the result is
  // 10 + round(5 + 16) = 31.
  const int px = DiscRules::Round(pivot.x), py = DiscRules::Round(pivot.y);
  return {static_cast<int>(r.x) + DiscRules::Round(local.x * ppu + static_cast<float>(px)),
          static_cast<int>(r.y) + DiscRules::Round(local.y * ppu + static_cast<float>(py))};
}

engine::SpritePtr QuarnSprite::ClearPixelInSprite(const engine::SpritePtr& spriteOrigin,
                                                  const engine::Transform* textureTransform, engine::Vec3 worldPos,
                                                  int radiusEffect, float hardness) {
  const float hard = DiscRules::Hardness(hardness);
  // Hardness also sets the size of the core. At 0.4 or below it is empty, as no distance is below
  // zero; at 1.5 with radius 10 it is 11, so the whole disc is cleared with no ragged edge.
  const int g = DiscRules::CoreRadius(hard, radiusEffect);
  return PaintDisc(spriteOrigin, textureTransform, worldPos, radiusEffect,
                   [&](engine::Texture& tex, int x, int y, float d) {
                     // Neither branch tests the outer radius, because PaintDisc passes on only
                     // pixels within it.
                     if (hard < 1) {
                       if (d < static_cast<float>(g)) {
                         tex.SetPixel32(x, y, {});
                       } else {
                         const float t = DiscRules::RingBlend(hard, d, radiusEffect);
                         engine::Color32 p = tex.GetPixel32(x, y);
                         // The blend lies between 0 and 1, so the result always fits a byte.
                         // Fractions are cut off, and a blend of 0.25 takes 200 to 150.
                         auto fade = [t](uint8_t v) { return static_cast<uint8_t>(static_cast<float>(v) * (1 - t)); };
                         tex.SetPixel32(x, y, {fade(p.r), fade(p.g), fade(p.b), fade(p.a)});
                       }
                     } else if (d < static_cast<float>(g) || DiscRules::RaggedEdgeHit()) {
                       tex.SetPixel32(x, y, {});
                     }
                   });
}

engine::SpritePtr QuarnSprite::ChangerColorSprite(const engine::SpritePtr& spriteOrigin,
                                                  const engine::Transform* textureTransform, engine::Vec3 worldPos,
                                                  engine::Color _colorEffect, int radiusEffect, float hardness) {
  const float hard = DiscRules::Hardness(hardness);
  const int g = DiscRules::CoreRadius(hard, radiusEffect);
  return PaintDisc(spriteOrigin, textureTransform, worldPos, radiusEffect,
                   [&](engine::Texture& tex, int x, int y, float d) {
                     // Paint lands on the picture only: not beside the limb, not inside its holes.
                     if (tex.GetPixel(x, y).a <= kNearlyClear) return;
                     if (hard < 1) {
                       if (d < static_cast<float>(g)) {
                         // The paint replaces the pixel, alpha included, so a translucent
                         // _colorEffect makes the core translucent, and one at or below
                         // kNearlyClear makes it count as clear for later strokes.
                         tex.SetPixel(x, y, _colorEffect);
                       } else {
                         const float t = DiscRules::RingBlend(hard, d, radiusEffect);
                         tex.SetPixel(x, y, engine::Color::Lerp(tex.GetPixel(x, y), _colorEffect, t));
                       }
                     } else if (d < static_cast<float>(g) || DiscRules::RaggedEdgeHit()) {
                       // The core test comes first, so a random number is drawn only for ring
                       // pixels.
                       tex.SetPixel(x, y, _colorEffect);
                     }
                   });
}

}  // namespace Wreckfall::Environment
