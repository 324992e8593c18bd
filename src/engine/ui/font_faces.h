// UI-internal: the UI font's faces as the fonts open them, shared with the launch's glyph loader so a glyph
// it rasterises is exactly the one the fonts would. Open and Close may be called from any thread.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A glyph as the face makes it: its metrics (0 where the face has none) and its image (none for a glyph
// without pixels).
struct GlyphImage {
  int minX = 0, advance = 0;
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;  // coverage, top row first
};

namespace FontFaces {
// Opens the font library and finds the font files (main thread, before any other call); false when no face
// can be opened.
bool PrepareFiles();
// The face at a pixel size with the fonts' file, style and hinting; nullptr when it cannot be opened.
void* Open(int pixelSize, bool bold);
void Close(void* face);
// One glyph's metrics and image (a full line tall). Tells nothing.
void Make(void* face, char32_t c, GlyphImage& out);
}  // namespace FontFaces

}  // namespace engine
