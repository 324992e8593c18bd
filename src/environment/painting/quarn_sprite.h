// Damage painted into a limb's picture: a bullet clears a small ragged disc, acid paints a stain, ice tints.
// Both operations work in the pixels of the sprite's own texture, centred on a world point, and return a new
// sprite over the same (now changed) texture; skins give every limb a texture of its own first
// (VexoHelper::ConvertSpriteToTexture), so one limb's damage never shows on another.
//
// The disc: every pixel within radiusEffect of the hit. Its core (distance below
// round((hardness - 0.4) * radiusEffect), halves to even) is painted fully. With hardness 1 or more each ring
// pixel is painted with probability one half (a ragged edge); below 1 the ring is blended by
// lerp(hardness, random [0, 0.15], distance / radiusEffect) (a soft, noisy fade). A NaN hardness counts as 1.
//
// Only the sprite's own rectangle is painted (for a limb's copied picture that is the whole texture). A
// sprite loaded from content shares its texture with every other user of that file, so it is copied into a
// texture of its own before the first stroke rather than damaged in place.
#pragma once
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {
class Transform;
}

namespace Wreckfall::Environment {

class QuarnSprite {
 public:
  struct Pixel {
    int x = 0, y = 0;
    constexpr bool operator==(const Pixel&) const = default;
  };

  // Clears the disc around worldPos. spriteOrigin absent: returned as it is (absent). textureTransform
  // absent: spriteOrigin returned unpainted.
  static engine::SpritePtr ClearPixelInSprite(const engine::SpritePtr& spriteOrigin,
                                              const engine::Transform* textureTransform, engine::Vec3 worldPos,
                                              int radiusEffect, float hardness);
  // Paints the disc in _colorEffect; otherwise as ClearPixelInSprite. Pixels that are (nearly) clear, beside
  // the limb's outline or in its holes, are left clear.
  static engine::SpritePtr ChangerColorSprite(const engine::SpritePtr& spriteOrigin,
                                              const engine::Transform* textureTransform, engine::Vec3 worldPos,
                                              engine::Color _colorEffect, int radiusEffect, float hardness);
  // 0 <= x < width and 0 <= y < height.
  static bool IsInsideMatrix2(int x, int y, int width, int height);

  // The pixel of the sprite's texture a world point falls on: the point in the transform's local units,
  // times the sprite's pixels per unit, from its pivot (rounded) within its rectangle; halves round to even.
  static Pixel HitPixel(const engine::Sprite& sprite, const engine::Transform& textureTransform,
                       engine::Vec3 worldPos);
};

}  // namespace Wreckfall::Environment
