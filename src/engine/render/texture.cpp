/*
 * Holds a picture's RGBA bytes in main memory, with bounds-checked access and two cached questions
 * about its colours. The pixel setters change only the bytes; Apply must follow to mark the
 * texture dirty and discard the cached answers, which Resize does by itself. SingleColor and
 * RowColors compute their answer on first use and keep it until then.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/texture_backend.h"

namespace engine {

namespace {
// Rounds to the nearest step, halves upwards: 0.5 gives 127.5 and so 128.
uint8_t To8(float v) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 1) return 255;
  return static_cast<uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

Color32 Color32::From(Color c) { return {To8(c.r), To8(c.g), To8(c.b), To8(c.a)}; }

// Sizes below 1 are raised to 1, so pixels_ always starts with at least one pixel, all bytes zero.
Texture::Texture(int width, int height, std::string name)
    : width_(std::max(1, width)), height_(std::max(1, height)), name_(std::move(name)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Texture::~Texture() { TextureBackend::Release(*this); }

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  return std::make_shared<Texture>(width, height, std::move(name));
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, const uint8_t* rgba, std::string name) {
  auto t = Create(width, height, std::move(name));
  // A size the constructor had to raise no longer matches the caller's buffer, so nothing is
  // copied and the texture stays zeroed. The same happens for a null buffer.
  if (rgba && t->width_ == width && t->height_ == height) std::copy_n(rgba, t->pixels_.size(), t->pixels_.data());
  return t;
}

// Takes over the caller's buffer without copying. Unlike FromRGBA it returns nullptr when size and
// data disagree, and the buffer is then left untouched.
std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t>&& rgba, std::string name) {
  if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return nullptr;
  // Starts as 1 × 1 so that no full-size buffer is allocated and zeroed just to be replaced.
  auto t = std::make_shared<Texture>(1, 1, std::move(name));
  t->width_ = width;
  t->height_ = height;
  t->pixels_ = std::move(rgba);
  return t;
}

// Outside the texture this returns a default Color32, and SetPixel32 ignores the write, so
// painting code may run over the edges.
Color32 Texture::GetPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const uint8_t* p = &pixels_[Offset(x, y)];
  return {p[0], p[1], p[2], p[3]};
}
Color Texture::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

void Texture::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[Offset(x, y)];
  p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
}
void Texture::SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::From(c)); }

std::vector<Color> Texture::GetPixels() const { return GetPixels(0, 0, width_, height_); }

// A block that reaches outside is refused whole, with a warning and an empty result, not clipped.
// Values come row by row starting at (x, y), the order SetPixels expects.
std::vector<Color> Texture::GetPixels(int x, int y, int w, int h) const {
  std::vector<Color> out;
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_) {
    Log::Warning("Texture.GetPixels: block outside texture " + name_);
    return out;
  }
  out.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.push_back(GetPixel(x + i, y + j));
  return out;
}

std::vector<Color32> Texture::GetPixels32() const {
  std::vector<Color32> out;
  out.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  for (int j = 0; j < height_; ++j)
    for (int i = 0; i < width_; ++i) out.push_back(GetPixel32(i, j));
  return out;
}

void Texture::SetPixels(const std::vector<Color>& px) { SetPixels(0, 0, width_, height_, px); }

// px must hold exactly w × h colours; on any mismatch nothing is written.
void Texture::SetPixels(int x, int y, int w, int h, const std::vector<Color>& px) {
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_ ||
      px.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
    Log::Warning("Texture.SetPixels: size mismatch on " + name_);
    return;
  }
  size_t k = 0;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) SetPixel(x + i, y + j, px[k++]);
}

void Texture::SetPixels32(const std::vector<Color32>& px) {
  if (px.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
    Log::Warning("Texture.SetPixels32: size mismatch on " + name_);
    return;
  }
  size_t k = 0;
  for (int j = 0; j < height_; ++j)
    for (int i = 0; i < width_; ++i) SetPixel32(i, j, px[k++]);
}

// Discards the old picture: every byte becomes zero, even when the size stays the same.
void Texture::Resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  dirty_ = true;
  singleColor_ = -1;
  rowColors_ = -1;
}

void Texture::Apply() {
  dirty_ = true;
  singleColor_ = -1;
  rowColors_ = -1;
}

// singleColor_ is -1 while unknown, then 0 or 1. The caller's colour is written only when the
// answer is yes.
bool Texture::SingleColor(Color32* colour) const {
  if (singleColor_ < 0) {
    const uint32_t* px = reinterpret_cast<const uint32_t*>(pixels_.data());
    const size_t n = pixels_.size() / 4;
    // Starts at 1 because pixel 0 is the reference; a 1 × 1 texture passes without a comparison.
    size_t i = 1;
    while (i < n && px[i] == px[0]) ++i;
    singleColor_ = i >= n ? 1 : 0;
    single_ = {pixels_[0], pixels_[1], pixels_[2], pixels_[3]};
  }
  if (singleColor_ == 1 && colour) *colour = single_;
  return singleColor_ == 1;
}

// Returns one colour per row when each row is uniform, such as a vertical gradient, else nullptr.
// The pointer leads into rows_, so it must not be kept across an Apply or Resize followed by
// another call.
const Color32* Texture::RowColors() const {
  if (rowColors_ < 0) {
    rowColors_ = 1;
    rows_.clear();
    const uint32_t* px = reinterpret_cast<const uint32_t*>(pixels_.data());
    // The first mixed row clears rowColors_, which ends this loop too.
    for (int y = 0; y < height_ && rowColors_; ++y) {
      const uint32_t* row = px + static_cast<size_t>(y) * static_cast<size_t>(width_);
      for (int x = 1; x < width_; ++x)
        if (row[x] != row[0]) {
          rowColors_ = 0;
          break;
        }
    }
    if (rowColors_) {
      rows_.resize(static_cast<size_t>(height_));
      for (int y = 0; y < height_; ++y) {
        const uint8_t* p = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) * 4];
        rows_[static_cast<size_t>(y)] = {p[0], p[1], p[2], p[3]};
      }
    } else {
      rows_ = {};
    }
  }
  return rowColors_ ? rows_.data() : nullptr;
}

void Texture::SetFilterMode(FilterMode f) {
  // Only a real change raises the flag, so setting the same filter every frame costs nothing.
  if (f != filter_) filterDirty_ = true;
  filter_ = f;
}

}  // namespace engine
