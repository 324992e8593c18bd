// Rasterised SVGs kept on disk between launches, so a warm start decodes pictures instead of drawing them.
// An entry is keyed by the SVG's bytes, the raster's size and the build (the program's build id and the
// rasteriser's version): a changed file, a new size or a new build simply misses. Every entry is checked
// in full before use (header, key, size, a checksum of the pixels); a damaged or foreign file is ignored
// and rewritten. Entries are written to a temporary file and renamed into place, so a reader never sees
// half an entry. The cache is off until a folder is set (tests and tools leave it off or give their own).
#pragma once
#include <filesystem>
#include <string_view>

struct SDL_Surface;

namespace engine::RasterCache {

// Empty turns the cache off.
void SetFolder(std::filesystem::path folder);
const std::filesystem::path& folder();
// The user's cache folder: $XDG_CACHE_HOME/wreckfall, else ~/.cache/wreckfall; empty when neither is known.
std::filesystem::path DefaultFolder();

// The cached raster of `svg` at width × height as a new RGBA32 surface for the caller to free; nullptr
// when the cache is off or holds no sound entry for it.
SDL_Surface* Find(std::string_view svg, int width, int height);
// Keeps `raster` (any format; converted to RGBA32) as the picture of `svg` at its size. Failures are
// silent: the cache only ever saves time.
void Store(std::string_view svg, SDL_Surface* raster);

// Counts since the process started, for tests and benchmarks.
struct Stats {
  int hits = 0, misses = 0, rejected = 0, stored = 0;
};
Stats stats();

}  // namespace engine::RasterCache
