/*
 * Builds sprites over a shared texture, clipping the rectangle to it, and derives world bounds
 * from rectangle, pivot and scale.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

SpritePtr Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  float tw = texture ? static_cast<float>(texture->width()) : 1, th = texture ? static_cast<float>(texture->height()) : 1;
  rect.x = std::clamp(rect.x, 0.0f, tw);
  rect.y = std::clamp(rect.y, 0.0f, th);
  // x is clamped first, so the room left is not negative: x = 90 and width = 20 on a 100-pixel
  // texture leave 10.
  rect.width = std::clamp(rect.width, 0.0f, tw - rect.x);
  rect.height = std::clamp(rect.height, 0.0f, th - rect.y);
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->ppu_ = (pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit)) ? pixelsPerUnit : 100.0f;
  if (s->texture_) s->name_ = s->texture_->name();
  return s;
}

SpritePtr Sprite::Create(TexturePtr texture, Vec2 pivot, float pixelsPerUnit) {
  Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0, texture ? static_cast<float>(texture->height()) : 0};
  return Create(std::move(texture), r, pivot, pixelsPerUnit);
}

Bounds Sprite::bounds() const {
  Vec2 sz = size();
  // Size 2 × 1 with pivot (0, 0.5) gives lo = (0, -0.5), hence centre (1, 0) and half-size (1,
  // 0.5).
  Vec2 lo{-pivot_.x * sz.x, -pivot_.y * sz.y};
  return {lo + sz * 0.5f, sz * 0.5f};
}

}  // namespace engine
