// A sprite is a rectangle of a texture with a pivot and a scale (pixels per world unit). Sprites are cheap:
// many may share one texture, and painting code makes new sprites over the same texture freely.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite {
 public:
  // rect: texture pixels, lower-left origin (clamped to the texture). pivot: normalised within the rect,
  // (0, 0) its lower-left corner, (0.5, 0.5) its centre. pixelsPerUnit below or at 0 becomes 100.
  static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);
  // Over the whole texture.
  static std::shared_ptr<Sprite> Create(TexturePtr texture, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

  Texture* texture() const { return texture_.get(); }
  const TexturePtr& sharedTexture() const { return texture_; }
  Rect rect() const { return rect_; }
  // Normalised pivot, as given to Create.
  Vec2 pivot() const { return pivot_; }
  // The pivot in pixels from the rect's lower-left corner.
  Vec2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  float pixelsPerUnit() const { return ppu_; }
  // Size in world units at scale 1.
  Vec2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
  // Local bounds in world units, relative to the pivot (the transform's origin).
  Bounds bounds() const;
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  // The resource path it was loaded from ("Folder/file" or "Folder/sheet#rect"); empty for sprites made in code.
  const std::string& resourcePath() const { return resourcePath_; }

 private:
  friend struct SpriteLoader;
  std::string resourcePath_;
  TexturePtr texture_;
  Rect rect_;
  Vec2 pivot_;
  float ppu_ = 100;
  std::string name_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
