// The UI font: found through fontconfig ("DejaVu Sans", else any sans face), opened with SDL_ttf at each
// pixel size asked for, its glyphs rasterised once into shared atlas textures.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

struct Glyph {
  const Texture* page = nullptr;  // null for glyphs with no pixels (space)
  Rect uv;                        // texture coordinates, lower-left origin
  float width = 0, height = 0;    // pixels of the glyph image
  float offsetX = 0;              // image left edge from the pen position
  float advance = 0;              // pen movement
};

class Font {
 public:
  Font(void* ttf, int pixelSize, bool bold);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int pixelSize() const { return size_; }
  bool bold() const { return bold_; }
  // Line metrics in pixels: the image of every glyph is lineHeight() tall, its top at the line's top.
  float ascent() const { return ascent_; }
  float lineHeight() const { return height_; }
  float lineSkip() const { return skip_; }
  // Rasterised on first use; a character the face lacks takes the face's missing-glyph box.
  const Glyph& GetGlyph(char32_t c);
  float Kerning(char32_t prev, char32_t c) const;

 private:
  void* ttf_;
  int size_;
  bool bold_;
  float ascent_ = 0, height_ = 0, skip_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

namespace Fonts {
// Starts SDL_ttf once per process; safe to call again.
void Init();
// The face at a pixel size (1..512); nullptr with one warning when no font can be opened.
Font* Get(int pixelSize, bool bold = false);
// The files fontconfig chose (empty when none).
std::string RegularFile();
std::string BoldFile();
// Atlas pages made so far (tests, statistics).
int pageCount();
// Bumped whenever cached fonts are dropped, so cached text layouts know to rebuild.
uint32_t generation();
void ClearCache();
}  // namespace Fonts

}  // namespace engine
