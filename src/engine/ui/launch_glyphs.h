// The glyphs a launch rasterises before its first present, rasterised again on a loader thread at the next
// launch while the main thread makes the window and its renderer.
//
// A launch notes each glyph it rasterises until its first present (face size, weight, character); the
// list is kept in the cache folder. The next launch reads it (a first launch, with nothing kept, the list
// shipped in the content as "Launch/launch_glyphs") and a loader thread opens faces of its own and
// rasterises those glyphs into plain buffers, touching no engine object and telling nothing. A glyph the
// loader has not reached, or could not make, is rasterised by the main thread as always.
#pragma once
#include <filesystem>

#include "engine/ui/font_faces.h"

namespace engine::LaunchGlyphs {

// Starts the loader on the list kept in `folder` and records this launch's list. Does nothing for an empty
// folder, or if it is already started.
void Start(const std::filesystem::path& folder);
// The prepared image of character `c` of the face, when the loader made it; false otherwise. Waits only for
// a glyph the loader is on.
bool Take(int pixelSize, bool bold, char32_t c, GlyphImage& out);
// Notes a glyph rasterised, while a launch is recorded.
void Note(int pixelSize, bool bold, char32_t c);
// The first present: the list is kept for the next launch, the loader stopped and what nobody took freed.
void Finish();

// Blocks until the loader has been through its list (tests).
void WaitForLoader();
std::filesystem::path ListFile(const std::filesystem::path& folder);
struct Stats {
  int listed = 0, prepared = 0, taken = 0;
};
Stats stats();

}  // namespace engine::LaunchGlyphs
