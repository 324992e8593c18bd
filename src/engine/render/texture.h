// Textures keep their RGBA8 pixels on the CPU, readable and writable. Changes show once Apply() is called:
// the texture is then uploaded lazily, once, before it is next drawn.
//
// Pixel coordinates count from the lower-left corner (x right, y up), like sprite rectangles.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(Color c);  // clamped and rounded
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

enum class FilterMode { Point, Bilinear };

class Texture {
 public:
  // A transparent texture (every pixel (0, 0, 0, 0)). Sizes below 1 become 1.
  Texture(int width, int height, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  // From straight-alpha RGBA bytes laid out as image files are: rows top first.
  static std::shared_ptr<Texture> FromRGBA(int width, int height, const uint8_t* rgbaTopRowFirst,
                                           std::string name = {});

  // Takes `rgba` (width × height × 4 bytes, rows top first) as its pixels without copying; nullptr when
  // the size does not match.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t>&& rgba, std::string name = {});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  // Reads outside the texture give clear; writes outside it are ignored.
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void SetPixel32(int x, int y, Color32 c);
  // Blocks: rows bottom first, starting at (x, y) = the block's lower-left pixel. Whole texture without a rect.
  // A block must lie inside the texture (otherwise GetPixels returns empty and SetPixels does nothing).
  std::vector<Color> GetPixels() const;
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  std::vector<Color32> GetPixels32() const;
  // Sizes must match (width × height, or the block's); a mismatch is logged and ignored.
  void SetPixels(const std::vector<Color>& pixels);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& pixels);
  void SetPixels32(const std::vector<Color32>& pixels);
  // Straight RGBA, width × height × 4 bytes, rows top first (the upload layout). Writers call Apply().
  const uint8_t* rawData() const { return pixels_.data(); }
  uint8_t* rawData() { return pixels_.data(); }
  // Changes the size; pixels become clear.
  void Resize(int width, int height);

  // Marks the pixels changed: they are uploaded once, before the next draw that uses this texture.
  void Apply();
  FilterMode filterMode() const { return filter_; }
  void SetFilterMode(FilterMode f);
  // Times this texture was sent to the renderer (for tests and statistics).
  int uploadCount() const { return uploads_; }
  // True when every pixel holds one colour (then given in *colour), as of the last Apply(). Such a texture
  // draws as a plain fill.
  bool SingleColor(Color32* colour) const;
  // The colour of each row, top row first, when every row holds one colour throughout (a vertical gradient),
  // as of the last Apply(); nullptr otherwise. Such a texture stretched upright draws as row fills.
  const Color32* RowColors() const;

 private:
  friend struct TextureBackend;
  size_t Offset(int x, int y) const {  // (x, y) from the lower left → byte offset in the top-first rows
    return (static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  }
  int width_, height_;
  std::string name_;
  std::vector<uint8_t> pixels_;
  FilterMode filter_ = FilterMode::Bilinear;
  // Renderer-side copy, managed by the render backend.
  void* gpu_ = nullptr;
  int gpuWidth_ = 0, gpuHeight_ = 0;
  bool dirty_ = true;
  bool filterDirty_ = true;
  int uploads_ = 0;
  mutable int singleColor_ = -1;  // -1 not yet known, else 0 / 1
  mutable Color32 single_;
  mutable int rowColors_ = -1;  // as singleColor_
  mutable std::vector<Color32> rows_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
